// Bit operation vectors, among them the password verifier's masks and shifts.
#include "xls/support/uf_bit.h"

#include <gtest/gtest.h>

namespace {

TEST(uf_bit, shifts) {
  const struct {
    std::uint32_t value;
    std::int16_t count;
    std::uint32_t left;
    std::uint32_t right;
  } cases[] = {
      {1, 15, 32768, 0},
      {0x41, 9, 33280, 0},
      {3, 31, 2147483648u, 0},
      {1, 32, 0, 0},
      {5, -1, 0, 0},
      {0x3FFF8000, 15, 0xC0000000u, 32767},
      {4294967295u, 31, 2147483648u, 1},
      {4294967295u, 32, 0, 0},
      {7, 0, 7, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uf_bitshl(c.value, c.count), c.left) << c.value << " << " << c.count;
    EXPECT_EQ(uf_bitshr(c.value, c.count), c.right) << c.value << " >> " << c.count;
  }
}

TEST(uf_bit, and_or_xor) {
  EXPECT_EQ(uf_bitand(4294967295u, 0x7FFF), 32767u);
  EXPECT_EQ(uf_bitand(2147483648u, 2147483648u), 2147483648u);
  EXPECT_EQ(uf_bitor(0x7F00, 0xFF), 32767u);
  EXPECT_EQ(uf_bitor(2147483648u, 1), 2147483649u);
  EXPECT_EQ(uf_bitxor(0xFFFF, 0x00FF), 65280u);
  EXPECT_EQ(uf_bitxor(65536, 0), 0u) << "bit 16 is not combined";
  EXPECT_EQ(uf_bitxor(0x10001, 0x10000), 1u);
}

}  // namespace
