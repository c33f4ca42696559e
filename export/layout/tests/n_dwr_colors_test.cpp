// Tests of the colour service: scheme colours, palette slots from 63 down to 8, a full
// palette, and transparent values.
#include "export/layout/n_dwr_colors.h"

#include <gtest/gtest.h>

#include "export/test_support/layout_fakes.h"

namespace {

TEST(n_dwr_colors, ResolvesReportColoursToRgb) {
  struct Case {
    std::int64_t report;  // the report's 32-bit value, written unsigned
    std::int32_t rgb;
  };
  const Case cases[] = {
      {0x0000FF, 0x0000FF},      // plain red stays
      {0, 0},                    // black
      {0x01000000, 0x01000000},  // exactly 0x01000000 skips the top-byte step
      {0x40000000, 0xFFFFFF},    // window background
      {0x40123456, 0xFFFFFF},
      {0x02000000, 0x000000},  // window text
      {0x04000000, 0xF0F0F0},  // button face
      {0x10000000, 0xABABAB},  // application workspace
      {0x80000005, 0xFFFFFF},  // scheme colour 5
      {0x8000000F, 0xF0F0F0},  // scheme colour 15
      {0x80000008, 0x000000},
      {0x03000001, 0x03000001},  // other top bytes pass unchanged
      {0x20000000, 0x20000000},
  };
  n_dwr_colors colors;
  for (const auto& c : cases) {
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.report));
    EXPECT_EQ(colors.of_get_color(value), c.rgb) << std::hex << c.report;
  }
  EXPECT_EQ(colors.of_get_color(std::nullopt), std::nullopt);
}

TEST(n_dwr_colors, SlotsGoFrom63DownInOrderOfFirstUse) {
  fake_workbook book;
  n_dwr_colors colors;
  colors.invo_writer = &book;
  EXPECT_EQ(colors.of_get_custom_color_index(0x000000), 63);  // black takes a slot too
  EXPECT_EQ(colors.of_get_custom_color_index(0x0000FF), 62);
  EXPECT_EQ(colors.of_get_custom_color_index(0x000000), 63);  // met again: same slot
  EXPECT_EQ(colors.of_get_custom_color_index(0x123456), 61);
  const std::vector<recorded_color> expected = {
      {63, 0, 0, 0}, {62, 255, 0, 0}, {61, 0x56, 0x34, 0x12}};
  EXPECT_EQ(book.colors, expected);
}

TEST(n_dwr_colors, FullPaletteRefusesTheFiftySeventhColour) {
  fake_workbook book;
  n_dwr_colors colors;
  colors.invo_writer = &book;
  for (std::int32_t i = 0; i < 56; ++i) {
    EXPECT_EQ(colors.of_get_custom_color_index(i + 1), 63 - i);
  }
  EXPECT_EQ(book.colors.back().index, 8);
  EXPECT_EQ(colors.of_get_custom_color_index(1000), -1);
  EXPECT_EQ(colors.of_get_custom_color_index(1000), -1);
  EXPECT_EQ(book.colors.size(), 56u);
  EXPECT_EQ(colors.of_get_custom_color_index(1), 63);
  EXPECT_EQ(colors.of_get_custom_color_index(56), 8);
}

TEST(n_dwr_colors, UnresolvedWindowCodeAndTransparentValuesTakeNoSlot) {
  fake_workbook book;
  n_dwr_colors colors;
  colors.invo_writer = &book;
  EXPECT_EQ(colors.of_get_custom_color_index(0x40000000), 65);
  EXPECT_EQ(colors.of_get_custom_color_index(536870912), -1);  // 0x20000000
  EXPECT_EQ(colors.of_get_custom_color_index(553648127), -1);  // 0x20FFFFFF
  EXPECT_EQ(colors.of_get_custom_color_index(0x20123456), -1);
  EXPECT_TRUE(book.colors.empty());
  EXPECT_EQ(colors.of_get_keys_count(), 0);
  EXPECT_TRUE(n_dwr_colors::of_is_transparent(553648127));
  EXPECT_FALSE(n_dwr_colors::of_is_transparent(0xFFFFFF));
}

}  // namespace
