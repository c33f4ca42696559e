// The record builder: the header's length comes from the fields, both forms give the same
// bytes, a reused buffer starts empty, the CONTINUE split, and (with assertions on) a fixed
// record taken before it is full is caught.
#include "xls/support/biff_record.h"

#include <gtest/gtest.h>

#include <string>

#include "xls/support/record_numbers.h"

namespace {

namespace rn = xls::record_number;

std::string hex(const rt::blob& bytes) { return bytes.to_hex(); }

TEST(biff_record, LengthIsTheCountOfTheFieldsBytes) {
  const struct {
    const char* reason;
    rt::blob actual;
    const char* expected;
  } cases[] = {
      {"no fields", xls::biff_record(rn::kEof).take(), "0A 00 00 00"},
      {"two words", xls::biff_record(rn::kScl).v(3).v(4).take(), "A0 00 04 00 03 00 04 00"},
      {"every field kind",
       xls::biff_record(rn::kSetup).C(0x1FF).v(0x12345).V(0x01020304).d(1.5).zeros(2).take(),
       "A1 00 11 00 FF 45 23 04 03 02 01 00 00 00 00 00 00 F8 3F 00 00"},
      {"raw bytes", xls::biff_record(rn::kLabel).raw(rt::blob{1, 2, 3}).take(),
       "04 02 03 00 01 02 03"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(c.actual), c.expected) << c.reason;

  // 300 data bytes: both length bytes, then the zeros.
  const rt::blob long_record = xls::biff_record(rn::kImdata).zeros(300).take();
  ASSERT_EQ(long_record.size(), 4u + 300u);
  EXPECT_EQ(hex(rt::blob(long_record.data(), 4)), "7F 00 2C 01");
  EXPECT_EQ(hex(rt::blob(long_record.data() + 4, 300)), hex(rt::blob(300, 0)));
}

TEST(biff_record, TheFixedFormGivesTheSameBytes) {
  xls::fixed_record<18> fixed(rn::kNumber);
  fixed.v(2).v(3).v(15).d(-0.25);
  const rt::blob grown = xls::biff_record(rn::kNumber).v(2).v(3).v(15).d(-0.25).take();
  EXPECT_EQ(hex(rt::blob(fixed.data(), fixed.size())), hex(grown));
  EXPECT_EQ(hex(grown), "03 02 0E 00 02 00 03 00 0F 00 00 00 00 00 00 00 D0 BF");
}

TEST(biff_record, AReusedBufferStartsEmptyAndKeepsItsStorage) {
  rt::blob buffer;
  xls::biff_record(rn::kLabel, buffer).zeros(100).finish();
  const std::uint8_t* storage = buffer.data();
  const rt::blob& second = xls::biff_record(rn::kBlank, buffer).v(1).finish();
  EXPECT_EQ(hex(second), "01 02 02 00 01 00");
  EXPECT_EQ(buffer.data(), storage);
}

TEST(biff_record, ContinuedCutsIntoPiecesOfTheLimit) {
  const rt::blob record = xls::biff_record(rn::kImdata).raw(rt::blob{1, 2, 3, 4, 5, 6, 7}).take();
  const struct {
    const char* reason;
    std::size_t limit;
    const char* expected;
  } cases[] = {
      {"within the limit: unchanged", 11, "7F 00 07 00 01 02 03 04 05 06 07"},
      {"no room for data: unchanged", 4, "7F 00 07 00 01 02 03 04 05 06 07"},
      {"one byte over: a CONTINUE of one", 10, "7F 00 06 00 01 02 03 04 05 06 3C 00 01 00 07"},
      {"several pieces of the limit", 6, "7F 00 02 00 01 02 3C 00 05 00 03 04 05 06 07"},
      {"pieces of at most the limit", 5,
       "7F 00 01 00 01 3C 00 05 00 02 03 04 05 06 3C 00 01 00 07"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hex(xls::continued(record, c.limit)), c.expected) << c.reason;
}

#ifndef NDEBUG
TEST(biff_record_death, AFixedRecordMustBeFilledBeforeItIsTaken) {
  xls::fixed_record<10> blank(rn::kBlank);
  blank.v(1).v(2);  // the XF is missing
  EXPECT_DEATH(static_cast<void>(blank.data()), "before all its fields");
  EXPECT_DEATH(blank.v(3).v(4), "beyond the record");
}
#endif

}  // namespace
