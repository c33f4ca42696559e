// Bit operations on unsigned 32-bit values.
#include "xls/support/uf_bit.h"

// Shifts, masks and combines 32-bit values without keeping state, and tests each shift count first
// because C++ leaves shifting by a negative count or by 32 and more undefined.
std::uint32_t uf_bitshl(std::uint32_t al_val, std::int16_t ai_bitcount) {
  if (ai_bitcount < 0 || ai_bitcount >= 32) return 0;
  return al_val << ai_bitcount;
}

std::uint32_t uf_bitand(std::uint32_t al_val1, std::uint32_t al_val2) { return al_val1 & al_val2; }

std::uint32_t uf_bitshr(std::uint32_t al_val, std::int16_t ai_bitcount) {
  if (ai_bitcount < 0 || ai_bitcount >= 32) return 0;
  return al_val >> ai_bitcount;
}

std::uint32_t uf_bitor(std::uint32_t al_val1, std::uint32_t al_val2) { return al_val1 | al_val2; }

std::uint32_t uf_bitxor(std::uint32_t al_val1, std::uint32_t al_val2) {
  // 0x12345678 with 0x0000FFFF gives 0xA987: the mask drops the 0x1234 half.
  return (al_val1 ^ al_val2) & 0xFFFFu;
}
