// Byte examples of the worksheet records that both file versions share.
#include "xls/sheet_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace r = xls::sheet_records;
namespace rn = xls::record_number;

namespace {

// Each hex text is a whole record as it goes to the stream: a two-byte number, a two-byte data
// length, then the data, low byte first. "03 02 0E 00" thus opens record 0x0203 with 14 data
// bytes, and the length leaves out those four header bytes.
struct record_case {
  const char* name;
  // Filled while the case table is built, so every builder has run before the first comparison.
  rt::blob actual;
  const char* hex;
};

TEST(sheet_records, ByteExamples) {
  // Some cases pin down a rule as well as a layout. With reversed corners the active cell stays at
  // row 10, column 5, while the range is written in order, rows 2 to 10 and columns 1 to 5. Row
  // height goes out in twentieths of a point: 15 points is 300, or 2C 01.
  const std::vector<record_case> cases = {
      {"number 1.5 at A1, default XF", r::number(0, 0, 15, 1.5),
       "03 02 0E 00 00 00 00 00 0F 00 00 00 00 00 00 00 F8 3F"},
      {"blank", r::blank(2, 3, 17), "01 02 06 00 02 00 03 00 11 00"},
      {"row 3, 15 points", r::row(3, 300, r::kRowBase, 15),
       "08 02 10 00 03 00 00 00 00 00 2C 01 00 00 00 00 40 01 0F 00"},
      {"colinfo width 10", r::colinfo(0, 0, 2744, 15, false),
       "7D 00 0B 00 00 00 00 00 B8 0A 0F 00 00 00 00"},
      {"colinfo hidden", r::colinfo(2, 2, 2342, 15, true),
       "7D 00 0B 00 02 00 02 00 26 09 0F 00 01 00 00"},
      {"defcolwidth", r::defcolwidth(), "55 00 02 00 08 00"},
      {"mergedcells rows 1-3 cols 2-4", r::mergedcells(1, 3, 2, 4),
       "E5 00 0A 00 01 00 01 00 03 00 02 00 04 00"},
      {"selection A1, pane 3", r::selection(3, 0, 0, 0, 0),
       "1D 00 0F 00 03 00 00 00 00 00 00 01 00 00 00 00 00 00 00"},
      {"selection of the last column, 255", r::selection(3, 0, 255, 0, 255),
       "1D 00 0F 00 03 00 00 FF 00 00 00 01 00 00 00 00 00 FF FF"},
      {"selection reversed corners", r::selection(3, 10, 5, 2, 1),
       "1D 00 0F 00 03 0A 00 05 00 00 00 01 00 02 00 0A 00 01 05"},
      {"scl 75", r::scl(75), "A0 00 04 00 4B 00 64 00"},
      {"setup defaults", r::setup({}),
       "A1 00 22 00 00 00 64 00 01 00 00 00 00 00 02 00 58 02 58 02"
       " 00 00 00 00 00 00 E0 3F 00 00 00 00 00 00 E0 3F 01 00"},
      {"left margin 0.75", r::margin(rn::kLeftMargin, 0.75), "26 00 08 00 00 00 00 00 00 00 E8 3F"},
      {"bottom margin 1.0", r::margin(rn::kBottomMargin, 1.0),
       "29 00 08 00 00 00 00 00 00 00 F0 3F"},
      {"printheaders", r::flag(rn::kPrintHeaders, 0), "2A 00 02 00 00 00"},
      {"printgridlines", r::flag(rn::kPrintGridlines, 1), "2B 00 02 00 01 00"},
      {"gridset", r::flag(rn::kGridset, 0), "82 00 02 00 00 00"},
      {"wsbool", r::flag(rn::kWsbool, r::wsbool_value(false)), "81 00 02 00 C1 04"},
      {"wsbool fit", r::flag(rn::kWsbool, r::wsbool_value(true)), "81 00 02 00 C1 05"},
      {"protect", r::protect(), "12 00 02 00 01 00"},
      {"password \"password\"", r::password(r::encode_password("password")), "13 00 02 00 AF 83"},
      {"eof", r::eof(), "0A 00 00 00"},
      {"obj picture 100x50 at B3",
       r::obj_picture({.col_left = 1,
                       .dx_left = 0,
                       .row_top = 2,
                       .dy_top = 0,
                       .col_right = 2,
                       .dx_right = 560,
                       .row_bottom = 4,
                       .dy_bottom = 225}),
       "5D 00 3C 00 01 00 00 00 08 00 01 00 14 06 01 00 00 00 02 00 00 00 02 00 30 02 04 00"
       " E1 00 00 00 00 00 00 00 00 00 09 09 00 00 08 FF 01 00 00 00 09 00 00 00 00 00 00 00"
       " 00 00 01 00 00 00 00 00"},
  };
  for (const auto& c : cases) {
    // The expected text also passes through a blob, so its spacing does not matter and a mismatch
    // prints both sides in the same form.
    EXPECT_EQ(c.actual.to_hex(), rt::blob::from_hex(c.hex).to_hex()) << c.name;
  }
}

TEST(sheet_records, ImdataCarriesSizeAndData) {
  const rt::blob data(332, 0xAB);
  const rt::blob rec = r::imdata(data);
  // The record is a 4-byte header, 8 bytes of its own fields and the 332 data bytes. A wrong size
  // ends the test here, before the slices below.
  ASSERT_EQ(rec.size(), 4u + 340u);
  // The length 54 01 is 0x0154, or 340, and counts the 8 field bytes; 4C 01 00 00 is 332, the size
  // of the data alone.
  EXPECT_EQ(rec.mid(0, 12).to_hex(), "7F 00 54 01 09 00 01 00 4C 01 00 00");
  EXPECT_EQ(rec.mid(12), data);
}

TEST(sheet_records, PaneFields) {
  struct pane_case {
    const char* name;
    bool frozen;
    // Here y comes before x, as in the call to pane_for, but the expected fields start with x.
    double y, x;
    // When absent, a frozen pane starts at the split itself, so one frozen row gives top row 1. An
    // explicit 0 is kept, which is why 0 cannot stand for absent.
    std::optional<std::uint16_t> rowtop, colleft;
    r::pane_fields expected;
  };
  // For frozen panes the last expected number is 3 with no split, 2 with rows only, 1 with columns
  // only and 0 with both; the unfrozen cases expect 0 even at zero. An unfrozen height is 255 plus
  // 20 per point, so 12.75 points gives 255 + 255 = 510.
  const std::vector<pane_case> cases = {
      {"freeze one row", true, 1, 0, {}, {}, {0, 1, 1, 0, 2}},
      {"freeze nothing", true, 0, 0, {}, {}, {0, 0, 0, 0, 3}},
      {"freeze with top and left", true, 3, 2, 10, 5, {2, 3, 10, 5, 0}},
      {"freeze one row, top row 0 given (not absent)", true, 1, 0, 0, 0, {0, 1, 0, 0, 2}},
      {"freeze columns only", true, 0, 2, {}, {}, {2, 0, 0, 2, 1}},
      {"split at zero", false, 0, 0, 0, 0, {390, 255, 0, 0, 0}},
      {"split 12.75 pt, 8.43 chars", false, 12.75, 8.43, {}, {}, {1349, 510, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const r::pane_fields f = r::pane_for(c.frozen, c.y, c.x, c.rowtop, c.colleft);
    EXPECT_EQ(f.x, c.expected.x) << c.name;
    EXPECT_EQ(f.y, c.expected.y) << c.name;
    EXPECT_EQ(f.rw_top, c.expected.rw_top) << c.name;
    EXPECT_EQ(f.col_left, c.expected.col_left) << c.name;
    EXPECT_EQ(f.active_pane, c.expected.active_pane) << c.name;
  }
  // Five 16-bit fields follow the header, x first: 45 05 is 1349 and FE 01 is 510.
  EXPECT_EQ(r::pane(r::pane_for(false, 12.75, 8.43, {}, {})).to_hex(),
            "41 00 0A 00 45 05 FE 01 00 00 00 00 00 00");
}

TEST(sheet_records, PasswordVerifier) {
  struct pw_case {
    std::string password;
    std::uint16_t expected;
  };
  // The empty password gives plain 0, without the final XOR constant. For "A" the steps are 0x82,
  // 0x83, then 0xCEC8.
  const std::vector<pw_case> cases = {
      {"", 0},
      {"password", 0x83AF},
      // One byte c: c rotated left by one within 15 bits, XOR 1, XOR 0xCE4B.
      {"A", static_cast<std::uint16_t>((0x41 << 1) ^ 1 ^ 0xCE4B)},
  };
  for (const auto& c : cases) EXPECT_EQ(r::encode_password(c.password), c.expected) << c.password;
  // Bytes from position 32 on add nothing to the XOR but still count in the length.
  const std::string long31(31, 'a');
  // Both passwords are 32 bytes long and differ only in the last one, so the length counts equally
  // and a difference could come only from that byte.
  EXPECT_EQ(r::encode_password(long31 + "z") ^ 32, r::encode_password(long31 + "q") ^ 32);
}

// Each later call changes one argument of the first, so the results show one bit apiece: 0x0002,
// 0x0008, 0x0200 and 0x0400, in argument order.
TEST(sheet_records, Window2Options) {
  EXPECT_EQ(r::window2_options(true, false, false, true), 0x04B6);
  EXPECT_EQ(r::window2_options(false, false, false, true), 0x04B4);
  EXPECT_EQ(r::window2_options(true, true, false, true), 0x04BE);
  EXPECT_EQ(r::window2_options(true, false, true, true), 0x06B6);
  // A sheet the workbook does not open on.
  EXPECT_EQ(r::window2_options(true, false, false, false), 0x00B6);
}

}  // namespace
