// Bitmap checks and picture anchoring, with small bitmap files in a temporary folder.
#include "xls/sheet_bitmap.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/text/codepage.h"
#include "test_support/temp_folder.h"
#include "xls/sheet_units.h"
#include "xls/tests/sheet_test_bitmap.h"

namespace b = xls::sheet_bitmap;
namespace fs = std::filesystem;

namespace {

using sheet_test::make_bmp;

class sheet_bitmap_test : public ::testing::Test {
 protected:
  // Returns the path as text, ready to pass to the function under test.
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return sheet_test::write_file(dir_ / name, bytes);
  }

  // Must be declared before dir_, because members are initialised in declaration order and dir_
  // takes its path from this folder.
  test_support::temp_folder tmp_{"bitmap_test"};
  fs::path dir_ = tmp_.path();
};

TEST_F(sheet_bitmap_test, TenByTenGivesCoreHeaderAndPixels) {
  rt::message_recorder messages;
  const std::string path = write("ok.bmp", make_bmp({}));
  const auto pic = b::of_process_bitmap(path);
  ASSERT_TRUE(pic);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(pic->width, 10);
  EXPECT_EQ(pic->height, 10);
  // A row of 10 pixels is 30 bytes, padded to 32. Ten rows make 320 bytes, and the 12-byte header
  // brings that to 332.
  ASSERT_EQ(pic->data.size(), 332u);
  // The header in little-endian order: its own size 12, width 10, height 10, 1 plane and 24 bits
  // per pixel.
  EXPECT_EQ(pic->data.mid(0, 12).to_hex(), "0C 00 00 00 0A 00 0A 00 01 00 18 00");
  EXPECT_EQ(pic->data[12], 0);
  // The test pixels count upwards from 0, so the last of the 320 bytes is 319 cut to eight bits,
  // which is 63.
  EXPECT_EQ(pic->data[331], 319 & 0xFF);
}

TEST_F(sheet_bitmap_test, PixelsComeFromTheHeadersOffsetAndOnlyRowsAreKept) {
  rt::message_recorder messages;
  // Bitmap header fields are little-endian, so the lowest byte goes first.
  const auto set32 = [](std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  // Four bytes between the headers and the pixel rows, a file-size field that lies and
  // trailing bytes after the rows: the data is the 320 row bytes read from offset 58.
  std::vector<std::uint8_t> gap = make_bmp({.extra = 7});
  gap.insert(gap.begin() + 54, {0xEE, 0xEE, 0xEE, 0xEE});
  // Bytes 10 to 13 of a bitmap file hold the offset of the pixels, and bytes 2 to 5 hold the file
  // size.
  set32(gap, 10, 58);
  set32(gap, 2, 100000);
  const auto pic = b::of_process_bitmap(write("gap.bmp", gap));
  ASSERT_TRUE(pic);
  ASSERT_EQ(pic->data.size(), 12u + 320u);
  EXPECT_EQ(pic->data[12], 0);
  EXPECT_EQ(pic->data[13], 1);
  EXPECT_EQ(pic->data[331], 319 & 0xFF);
  EXPECT_TRUE(messages.messages().empty());

  // An offset before the end of the headers, or one that leaves too few bytes for the rows.
  for (const std::uint32_t offset : {53u, 66u, 100000u}) {
    // The file has 54 + 4 + 320 + 7 = 385 bytes, so 65 is the last offset that leaves 320 for the
    // rows. 66 is one too many, and 53 still lies inside the headers.
    std::vector<std::uint8_t> bad = gap;
    set32(bad, 10, offset);
    const std::string path = write("bad.bmp", bad);
    EXPECT_FALSE(b::of_process_bitmap(path)) << offset;
  }
  ASSERT_EQ(messages.messages().size(), 3u);
  for (const auto& m : messages.messages()) {
    EXPECT_EQ(m.title, "Error");
    EXPECT_EQ(m.text, (dir_ / "bad.bmp").string() + " doesn't contain enough data");
  }
}

TEST_F(sheet_bitmap_test, RefusedFilesShowTheirMessage) {
  struct refusal {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* suffix;
  };
  std::vector<std::uint8_t> not_bm = make_bmp({});
  not_bm[0] = 'X';
  std::vector<std::uint8_t> exactly54 = make_bmp({});
  // A file of headers alone is already too short, so the other cases need at least one byte more
  // to reach their own check.
  exactly54.resize(54);
  // The cases also fix the order of the checks. The wide and tall files keep a single pixel byte,
  // yet they get the size-limit message, so that check runs before the one for missing pixels. The
  // 32-bit file with two planes is refused for its depth, so depth is checked before planes.
  const std::vector<refusal> cases = {
      {"short.bmp", exactly54, " doesn't contain enough data"},
      {"truncated.bmp", make_bmp({.drop = 1}), " doesn't contain enough data"},
      {"notbm.bmp", not_bm, " doesn't appear to to be a valid bitmap image"},
      {"wide.bmp", make_bmp({.width = 65536, .height = 1, .drop = 196607}),
       ": largest image width supported is 65535"},
      {"tall.bmp", make_bmp({.width = 1, .height = 65536, .drop = 262143}),
       ": largest image height supported is 65535"},
      {"8bit.bmp", make_bmp({.bits = 8}), " isn't a 24bit true color bitmap"},
      {"32bit2planes.bmp", make_bmp({.planes = 2, .bits = 32}), " isn't a 24bit true color bitmap"},
      {"planes.bmp", make_bmp({.planes = 2}), ": only 1 plane supported in bitmap image"},
      {"rle.bmp", make_bmp({.compression = 1}), ": compression not supported in bitmap image"},
      {"topdown.bmp", make_bmp({.height = -10}), ": image width and height must be positive"},
      {"zerowidth.bmp", make_bmp({.width = 0, .extra = 4}),
       ": image width and height must be positive"},
  };
  for (const auto& c : cases) {
    // A new recorder for each file keeps the count at one message per refusal.
    rt::message_recorder messages;
    const std::string path = write(c.name, c.bytes);
    EXPECT_FALSE(b::of_process_bitmap(path)) << c.name;
    ASSERT_EQ(messages.messages().size(), 1u) << c.name;
    EXPECT_EQ(messages.messages()[0], (rt::message{"Error", path + c.suffix, rt::icon::stopsign}))
        << c.name;
  }
}

TEST_F(sheet_bitmap_test, CodePageFileNameOpensTheUtf8File) {
  rt::scoped_ansi_codepage cp(936);
  write("\xE5\x9B\xBE.bmp", make_bmp({}));                    // "图.bmp" on disk, in UTF-8
  const std::string name = (dir_ / "\xCD\xBC.bmp").string();  // the same name in code page 936
  // The name comes in as code page 936 bytes and is converted to UTF-8 before opening. Without
  // that step the two bytes CD BC would not match the three-byte name on disk.
  EXPECT_TRUE(b::of_process_bitmap(name));
  rt::message_recorder messages;
  EXPECT_FALSE(b::of_process_bitmap((dir_ / "\xCD\xBC\xCD\xBC.bmp").string()));
  ASSERT_EQ(messages.messages().size(), 1u);
  // The message shows the converted UTF-8 name, not the bytes that were passed in.
  EXPECT_EQ(messages.messages()[0].text,
            "Couldn't open " + (dir_ / "\xE5\x9B\xBE\xE5\x9B\xBE.bmp").string());
}

TEST_F(sheet_bitmap_test, MissingAndEmptyFiles) {
  rt::message_recorder messages;
  const std::string missing = (dir_ / "missing.bmp").string();
  EXPECT_FALSE(b::of_process_bitmap(missing));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text, "Couldn't open " + missing);
  messages.clear();
  // An empty file gives no picture and no message, so a caller cannot count on a message to
  // explain each refusal.
  EXPECT_FALSE(b::of_process_bitmap(write("empty.bmp", {})));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(sheet_bitmap_test, ScaledSizeMustFitSixteenBits) {
  rt::message_recorder messages;
  b::picture pic;
  pic.width = 101;
  pic.height = 10;
  // Scaled sizes are cut to whole pixels: 101 * 0.5 is 50.5 and gives 50.
  const auto half = b::scaled_size("p.bmp", pic, 0.5, 2.0);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->first, 50);
  EXPECT_EQ(half->second, 20);
  // 101 * 0.001 comes to less than one pixel. The next two calls fail on 10 * 10000 = 100000,
  // which is above 65535, and on a negative width.
  EXPECT_FALSE(b::scaled_size("p.bmp", pic, 0.001, 1.0));
  EXPECT_FALSE(b::scaled_size("p.bmp", pic, 1.0, 10000.0));
  EXPECT_FALSE(b::scaled_size("p.bmp", pic, -1.0, 1.0));
  ASSERT_EQ(messages.messages().size(), 3u);
  EXPECT_EQ(messages.messages()[0].text, "p.bmp: scaled image size must be 1 to 65535 pixels");
}

// A uniform grid with columns of 64 pixels and rows of 17, so the expected anchors can be worked
// out by hand.
std::uint16_t default_col(std::uint32_t) { return 64; }
std::uint16_t default_row(std::uint32_t) { return 17; }

TEST(sheet_bitmap, AnchorOnDefaultGrid) {
  struct anchor_case {
    const char* name;
    std::uint16_t col, row, x, y, w, h;
    xls::sheet_records::anchor expected;
  };
  // Offsets count 1024ths of a column and 256ths of a row, and the end is taken at the last pixel.
  // For 100x50 at column 1, row 2, the width leaves 36 pixels in column 2, so dx is 35 * 1024 / 64
  // = 560. The height leaves 16 pixels in row 4, so dy is 15 * 256 / 17, cut to 225.
  const std::vector<anchor_case> cases = {
      {"100x50 at B3", 1, 2, 0, 0, 100, 50, {1, 0, 2, 0, 2, 560, 4, 225}},
      {"30x10 offset 10,5", 1, 2, 10, 5, 30, 10, {1, 160, 2, 75, 1, 624, 2, 210}},
      {"x offset beyond the column is dropped", 3, 0, 70, 0, 10, 10, {3, 0, 0, 0, 3, 144, 0, 135}},
      // Runs past the last column: stops at column 255 with the offset at its end.
      {"stops at the right edge", 250, 0, 0, 0, 60000, 10, {250, 0, 0, 0, 255, 1023, 0, 135}},
      {"stops at the bottom edge", 0, 65530, 0, 0, 10, 60000, {0, 0, 65530, 0, 0, 144, 65535, 255}},
  };
  for (const auto& c : cases) {
    const auto a = b::of_position_image(c.col, c.row, c.x, c.y, c.w, c.h, default_col, default_row);
    ASSERT_TRUE(a) << c.name;
    const auto& e = c.expected;
    // Comparing as int vectors puts all eight numbers into one failure message.
    EXPECT_EQ(std::vector<int>({a->col_left, a->dx_left, a->row_top, a->dy_top, a->col_right,
                                a->dx_right, a->row_bottom, a->dy_bottom}),
              std::vector<int>({e.col_left, e.dx_left, e.row_top, e.dy_top, e.col_right, e.dx_right,
                                e.row_bottom, e.dy_bottom}))
        << c.name;
  }
}

// The last two arguments are the last column and row. Rows 16380 to 16383 hold 68 pixels, far
// fewer than 1000, so the picture is cut at the end of row 16383.
TEST(sheet_bitmap, WalkStopsAtTheLastRowOfASmallerSheet) {
  const auto a =
      b::of_position_image(0, 16380, 0, 0, 10, 1000, default_col, default_row, 255, 16383);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->row_bottom, 16383);
  EXPECT_EQ(a->dy_bottom, 255);
}

TEST(sheet_bitmap, ZeroPixelColumnAtACornerIsRefused) {
  // Column 2 has width 0: a picture may run across it but not start or end in it.
  const auto cols = [](std::uint32_t c) -> std::uint16_t { return c == 2 ? 0 : 64; };
  // The 100 pixels use 64 in column 1, none in column 2 and 36 in column 3, so both corners lie in
  // visible columns.
  EXPECT_TRUE(b::of_position_image(1, 0, 0, 0, 100, 10, cols, default_row));
  EXPECT_FALSE(b::of_position_image(2, 0, 0, 0, 10, 10, cols, default_row));
  const auto across = b::of_position_image(1, 0, 0, 0, 64, 10, cols, default_row);
  ASSERT_TRUE(across);
  EXPECT_EQ(across->col_right, 1);
  // A picture of exactly 64 pixels ends on pixel 63 of column 1, and 63 * 1024 / 64 is 1008. The
  // walk must not step on into the empty column 2, where the picture would be refused.
  EXPECT_EQ(across->dx_right, 1008);
}

}  // namespace
