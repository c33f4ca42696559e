// The BIFF8 sheet on its own: byte examples of its records, the record order of the
// substream, CONTINUE splitting, row/column/cell settings, refused input. Every closed
// sheet is re-parsed by a record walker that checks the framing and il_datasize.
#include "xls/biff8/n_xls_worksheet_v97.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/storage/storagestream.h"
#include "runtime/text/codepage.h"
#include "test_support/temp_folder.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"
#include "xls/tests/sheet_test_bitmap.h"
#include "xls/tests/sheet_test_support.h"

namespace {

using format_ref = n_xls_worksheet::format_ref;

// A workbook with just what a sheet asks of it: the format registry of the interface,
// shared-string indexes and plain formats.
class test_workbook : public n_xls_workbook {
 public:
  // Like a real workbook: the default format takes XF 15 and the hyperlink format 16, so
  // the first format of a test gets 17.
  test_workbook() {
    // Set before any sheet is attached; 0x0600 is also the version in the first two bytes of the
    // sheet's BOF record, "00 06".
    ii_biff_version = 0x0600;
    of_reg_format(of_add_format());
    const format_ref url = of_add_format();
    url->of_set_underline(1);
    of_reg_format(url);
  }
  // Gives equal texts one index, so cells with the same string share an entry. strings_added
  // counts every call, duplicates included, which lets a test prove that a refused cell never got
  // this far.
  std::uint32_t ue_add_unicode(const rt::utf16le& ab_string) override {
    ++strings_added;
    // sst.size() is evaluated before the insertion, so the first text gets 0 and the next new one
    // 1. For a text already in the map try_emplace changes nothing, and it->second is the earlier
    // index.
    const auto [it, added] = sst.try_emplace(ab_string.bytes().to_string(), sst.size());
    return static_cast<std::uint32_t>(it->second);
  }
  format_ref of_add_format() override { return std::make_shared<n_xls_format>(); }
  std::map<std::string, std::size_t> sst;
  int strings_added = 0;
};

using sheet_test::capture_stream;
using sheet_test::data_of;
using sheet_test::hex;
using sheet_test::numbers;
using sheet_test::record;

// The 4 bytes of record number and length are not part of this limit.
constexpr std::size_t kRecordLimit = 8224;  // data bytes of a BIFF8 record

// Fixture with one sheet bound to its own workbook. Declaration order matters: the sheet holds a
// pointer to book, and members are destroyed in reverse, so the book outlives the sheet.
class n_xls_worksheet_v97_test : public ::testing::Test {
 protected:
  n_xls_worksheet_v97_test() {
    sheet.invo_workbook = &book;
    // A non-zero index, so that a test can tell "this sheet was activated" from a workbook field
    // that was left at 0.
    sheet.ii_index = 1;
  }

  // Closes the sheet, writes it, checks the framing and returns its records.
  std::vector<record> close_and_walk() { return sheet_test::close_and_walk(sheet, kRecordLimit); }

  rt::message_recorder messages;
  test_workbook book;
  n_xls_worksheet_v97 sheet;
};

TEST_F(n_xls_worksheet_v97_test, EmptySheetRecordOrder) {
  EXPECT_EQ(sheet.of_get_data().size(), 0u);
  const auto records = close_and_walk();
  // In order: BOF, PRINTHEADERS, PRINTGRIDLINES, GRIDSET, WSBOOL, SETUP, DIMENSIONS, the bottom,
  // top, right and left margins, VCENTER, HCENTER, FOOTER, HEADER, WINDOW2, SELECTION, EOF. Later
  // tests index into this order, so a new unconditional record shifts their offsets too.
  EXPECT_EQ(numbers(records),
            (std::vector<std::uint16_t>{0x0809, 0x002A, 0x002B, 0x0082, 0x0081, 0x00A1, 0x0200,
                                        0x0029, 0x0028, 0x0027, 0x0026, 0x0084, 0x0083, 0x0015,
                                        0x0014, 0x023E, 0x001D, 0x000A}));
  EXPECT_EQ(records[0].data.to_hex(), hex("00 06 10 00 AF 18 CD 07 41 40 00 00 06 01 00 00"));
  // Without cells the used range is empty: 0, 0, 0, 0 (not 0, 0, 0, 256).
  EXPECT_EQ(data_of(records, 0x0200)[0], hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  // The first two bytes are the option flags 0x04B6. Selecting the sheet adds 0x0200 and frozen
  // panes add 0x0008, as later tests check.
  EXPECT_EQ(data_of(records, 0x023E)[0],
            hex("B6 04 00 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00"));
  // An empty header still takes three bytes: a 16-bit character count of 0 and the flag byte 01
  // for UTF-16 text.
  EXPECT_EQ(data_of(records, 0x0014)[0], hex("00 00 01"));
  EXPECT_EQ(data_of(records, 0x0015)[0], hex("00 00 01"));
  EXPECT_EQ(data_of(records, 0x001D)[0], hex("03 00 00 00 00 00 00 01 00 00 00 00 00 00 00"));
  EXPECT_EQ(data_of(records, 0x0081)[0], hex("C1 04"));
  // Margins are little-endian doubles in inches: this left margin is 0.75, the bottom one below is
  // 1.0.
  EXPECT_EQ(data_of(records, 0x0026)[0], hex("00 00 00 00 00 00 E8 3F"));
  EXPECT_EQ(data_of(records, 0x0029)[0], hex("00 00 00 00 00 00 F0 3F"));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(n_xls_worksheet_v97_test, SelectedSheetSetsWindow2Bit) {
  sheet.of_activate();
  EXPECT_EQ(book.ii_activesheet, 1);
  sheet.of_set_first_sheet();
  EXPECT_EQ(book.ii_firstsheet, 1);
  const auto records = close_and_walk();
  // 0x04B6 with the selected bit 0x0200 gives 0x06B6, stored as "B6 06". Five characters of hex
  // text cover the two flag bytes.
  EXPECT_EQ(data_of(records, 0x023E)[0].substr(0, 5), "B6 06");
}

TEST_F(n_xls_worksheet_v97_test, ContinueSplits) {
  // The first number fits the whole record with its 4-byte header, the list the data bytes per
  // piece. The first piece holds at most 8224 - 4 = 8220 bytes, each CONTINUE up to 8224: 16449 =
  // 4 + 8220 + 8224 + 1. The cases sit on both sides of each boundary.
  const std::vector<sheet_test::split_case> cases = {
      {8224, {8220}},        {8225, {8220, 1}},        {8228, {8220, 4}},
      {16448, {8220, 8224}}, {16449, {8220, 8224, 1}},
  };
  for (const auto& c : cases)
    sheet_test::expect_continue_split<n_xls_worksheet_v97>(c, kRecordLimit);
}

TEST_F(n_xls_worksheet_v97_test, NumberTextBlankRecords) {
  EXPECT_EQ(sheet.of_write(0, 0, 1.5), 1);
  // Creating a format does not number it. It gets XF 17 (0x11) when the first cell uses it; cells
  // written without a format carry the default 15 (0x0F).
  const auto f = book.of_add_format();
  f->of_set_bold(true);
  EXPECT_EQ(sheet.of_write(1, 2, std::string("a\r\nb\rc")), 1);
  EXPECT_EQ(sheet.of_write(1, 3, rt::utf16le::from_units(u"a\r\nb")), 1);
  EXPECT_EQ(sheet.of_write(2, 2, std::string("a\r\nb\rc"), f), 1);
  EXPECT_EQ(sheet.of_write(3, 4, f), 1);
  EXPECT_EQ(sheet.of_write(3, 5), 1);
  const auto records = close_and_walk();
  // NUMBER layout: row, column, XF, then the value as a little-endian double; 1.5 is
  // 0x3FF8000000000000.
  EXPECT_EQ(data_of(records, 0x0203)[0], hex("00 00 00 00 0F 00 00 00 00 00 00 00 F8 3F"));
  // Same text, same index; CR LF through the code-page form becomes LF only.
  const auto labels = data_of(records, 0x00FD);
  ASSERT_EQ(labels.size(), 3u);
  // Row 1, column 2, XF 15, then the 32-bit string index 0. The third label has the same text and
  // so the same index, though its format differs.
  EXPECT_EQ(labels[0], hex("01 00 02 00 0F 00 00 00 00 00"));
  EXPECT_EQ(labels[1], hex("01 00 03 00 0F 00 01 00 00 00"));
  EXPECT_EQ(labels[2], hex("02 00 02 00 11 00 00 00 00 00"));
  EXPECT_TRUE(book.sst.contains(rt::utf16le::from_units(u"a\nb\nc").bytes().to_string()));
  const auto blanks = data_of(records, 0x0201);
  EXPECT_EQ(blanks, (std::vector<std::string>{hex("03 00 04 00 11 00"), hex("03 00 05 00 0F 00")}));
  // DIMENSIONS stores the first row and column and one past the last. The cells span (0,0) to
  // (3,5), so the ends are 4 and 6.
  EXPECT_EQ(data_of(records, 0x0200)[0], hex("00 00 00 00 04 00 00 00 00 00 06 00 00 00"));
}

TEST_F(n_xls_worksheet_v97_test, CodePageTextIsConverted) {
  // The guard has to be alive during the of_write calls, since the bytes of a std::string are read
  // in the code page that is active then.
  rt::scoped_ansi_codepage cp(936);
  // "中文" in code page 936, with a CR LF; and plain ASCII with a lone CR.
  EXPECT_EQ(sheet.of_write(0, 0, std::string("\xD6\xD0\r\n\xCE\xC4")), 1);
  EXPECT_EQ(sheet.of_write(0, 1, std::string("ab\rc")), 1);
  close_and_walk();
  EXPECT_TRUE(book.sst.contains(rt::utf16le::from_units(u"\u4E2D\n\u6587").bytes().to_string()));
  EXPECT_TRUE(book.sst.contains(rt::utf16le::from_units(u"ab\nc").bytes().to_string()));
}

TEST_F(n_xls_worksheet_v97_test, CellsOutsideTheSheetWriteNothing) {
  const auto f = book.of_add_format();
  f->of_set_italic(true);
  EXPECT_EQ(sheet.of_write(10, 256, 1.0, f), -2);
  EXPECT_EQ(sheet.of_write(10, 300, std::string("x")), -2);
  EXPECT_EQ(sheet.of_write(10, 256), -2);
  // The position is checked before the text goes to the workbook; otherwise a refused cell would
  // leave an unused entry in the shared strings.
  EXPECT_EQ(book.strings_added, 0);
  EXPECT_FALSE(sheet.ib_dim_changed);
  // Both minimums keep their starting values, which lie above the valid rows 0-65535 and columns
  // 0-255. Closing a sheet in this state writes zeros, not these numbers.
  EXPECT_EQ(sheet.il_dim_rowmin, 65537u);
  EXPECT_EQ(sheet.il_dim_colmin, 257u);
  // The refused cell's format is still registered.
  EXPECT_EQ(book.il_formatindex, 3);
  EXPECT_EQ(sheet.of_write(65535, 255, 2.0), 1);
  EXPECT_EQ(sheet.of_set_row_height(65536, 12.0), -2);
  EXPECT_EQ(sheet.of_set_row_hidden(-1, true), -2);
  EXPECT_EQ(sheet.of_set_column_width(256, 10.0), -2);
  // A column range that ends beyond column 255 is refused as a whole, whereas a merged range is
  // clipped.
  EXPECT_EQ(sheet.of_set_column(0, 256, 10.0, nullptr, false), -2);
  const auto records = close_and_walk();
  EXPECT_EQ(data_of(records, 0x0203).size(), 1u);
  EXPECT_TRUE(data_of(records, 0x0208).empty());
  EXPECT_TRUE(data_of(records, 0x007D).empty());
  // The last valid cell (65535, 255) gives the ends 65536 and 256. The row end no longer fits 16
  // bits, which is why the row fields are 32 bits wide.
  EXPECT_EQ(data_of(records, 0x0200)[0], hex("FF FF 00 00 00 00 01 00 FF 00 00 01 00 00"));
}

// Each setter appends its own ROW record at once, holding all that is known of that row so far.
// Eleven calls therefore give eleven records, in call order and not sorted by row.
TEST_F(n_xls_worksheet_v97_test, Biff8RowRecords) {
  const auto f = book.of_add_format();
  f->of_set_bold(true);
  sheet.of_set_row_height(3, 15.0);
  sheet.of_set_row_hidden(3, true);
  sheet.of_set_row_format(3, f);
  sheet.of_set_row_format(5, f);
  sheet.of_set_row_hidden(5, true);
  // Showing the row again drops only the hidden bit 0x20: the flags go from 0x01E0 back to 0x01C0
  // and the format stays.
  sheet.of_set_row_hidden(5, false);
  sheet.of_set_row_height(7, 12.1);
  sheet.of_set_row_format(7, f);
  sheet.of_set_row_height(8, 500.0);  // clamped to 409.5 points
  // The integer overload takes points as well: 12 * 20 = 240 = 0x00F0.
  sheet.of_set_row_height(2, std::int32_t{12});
  // A null format means the default XF 15, and the "has a format" bit 0x80 stays clear.
  sheet.of_set_row_format(9, nullptr);
  // Heights are in twentieths of a point: 15.0 gives 300 = 0x012C, and a row without a set height
  // gets 255, which is 12.75 points. In the flags 0x20 marks a hidden row and 0x80 a row with a
  // format.
  const auto rows = data_of(close_and_walk(), 0x0208);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      hex("03 00 00 00 00 00 2C 01 00 00 00 00 40 01 0F 00"),
                      hex("03 00 00 00 00 00 2C 01 00 00 00 00 60 01 0F 00"),
                      hex("03 00 00 00 00 00 2C 01 00 00 00 00 E0 01 11 00"),
                      hex("05 00 00 00 00 00 FF 00 00 00 00 00 C0 01 11 00"),
                      hex("05 00 00 00 00 00 FF 00 00 00 00 00 E0 01 11 00"),
                      hex("05 00 00 00 00 00 FF 00 00 00 00 00 C0 01 11 00"),
                      hex("07 00 00 00 00 00 F0 00 00 00 00 00 40 01 0F 00"),
                      hex("07 00 00 00 00 00 F2 00 00 00 00 00 C0 01 11 00"),
                      hex("08 00 00 00 00 00 FE 1F 00 00 00 00 40 01 0F 00"),
                      hex("02 00 00 00 00 00 F0 00 00 00 00 00 40 01 0F 00"),
                      hex("09 00 00 00 00 00 FF 00 00 00 00 00 40 01 0F 00"),
                  }));
}

// Widths are stored in 1/256 of a character with 184 added: 10.5 * 256 + 184 = 2872 = 0x0B38. For
// 8.43 the result 2342.08 is cut to 2342 = 0x0926.
TEST_F(n_xls_worksheet_v97_test, Biff8ColumnRecords) {
  const auto f = book.of_add_format();
  f->of_set_bold(true);
  sheet.of_set_column_width(0, std::int32_t{10});
  sheet.of_set_column_width(2, 8.43);
  sheet.of_set_column_hidden(2, true);
  sheet.of_set_column_width(4, 10.5);
  sheet.of_set_column_format(4, f);
  sheet.of_set_column_width(7, 9.0);
  sheet.of_set_column_hidden(7, true);
  sheet.of_set_column_hidden(9, true);  // no width: the standard 8.43
  const auto records = close_and_walk();
  // DEFCOLWIDTH follows BOF directly here; a sheet without column settings has no such record.
  EXPECT_EQ(numbers(records)[1], 0x0055);
  EXPECT_EQ(data_of(records, 0x0055)[0], hex("08 00"));
  // Last recorded first.
  EXPECT_EQ(data_of(records, 0x007D), (std::vector<std::string>{
                                          hex("09 00 09 00 26 09 0F 00 01 00 00"),
                                          hex("07 00 07 00 B8 09 0F 00 01 00 00"),
                                          hex("07 00 07 00 B8 09 0F 00 00 00 00"),
                                          hex("04 00 04 00 38 0B 11 00 00 00 00"),
                                          hex("04 00 04 00 38 0B 0F 00 00 00 00"),
                                          hex("02 00 02 00 26 09 0F 00 01 00 00"),
                                          hex("02 00 02 00 26 09 0F 00 00 00 00"),
                                          hex("00 00 00 00 B8 0A 0F 00 00 00 00"),
                                      }));
}

TEST_F(n_xls_worksheet_v97_test, ColumnFormatCopyKeepsItsLookAtTheCall) {
  const auto f = book.of_add_format();
  f->of_set_bold(true);
  // The column takes XF 17 for the bold look now. After the italic change the same object counts
  // as a new look, so the cell gets XF 18 (0x12).
  sheet.of_set_column(1, 3, 12.0, f, true);
  f->of_set_italic(true);  // a later change: cells see it, COLINFO does not
  sheet.of_write(0, 2);
  const auto records = close_and_walk();
  EXPECT_EQ(data_of(records, 0x007D)[0], hex("01 00 03 00 B8 0C 11 00 01 00 00"));
  EXPECT_EQ(data_of(records, 0x0201)[0], hex("00 00 02 00 12 00"));
}

TEST_F(n_xls_worksheet_v97_test, Biff8MergedRanges) {
  rt::message_recorder recorder;
  const auto f = book.of_add_format();
  // The corners may come in any order: (3,4) and (1,2) become rows 1-3 and columns 2-4. The text
  // goes to the top-left cell and the other 8 cells become BLANK records.
  EXPECT_EQ(sheet.of_merge_write(3, 4, 1, 2, std::string("t"), f), 1);
  // The merge marks the caller's own format object. The refused single-cell merge below leaves its
  // format unmarked.
  EXPECT_EQ(f->ii_merge_range, 1);
  const auto g = book.of_add_format();
  g->of_set_italic(true);
  EXPECT_EQ(sheet.of_merge_write(5, 5, 5, 5, 1.0, g), -1);
  EXPECT_EQ(g->ii_merge_range, 0);
  ASSERT_EQ(recorder.messages().size(), 1u);
  EXPECT_EQ(recorder.messages()[0],
            (rt::message{"Error", "Can't merge single cell", rt::icon::stopsign}));
  // Clipped to the sheet's last column; a range whose first cell lies outside is refused.
  EXPECT_EQ(sheet.of_merge_write(10, 254, 10, 300, 2.0, nullptr), 1);
  // Clipping leaves the single cell (11,255). The call still succeeds, but no MERGEDCELLS record
  // comes of it: only three are expected for the four accepted calls.
  EXPECT_EQ(sheet.of_merge_write(11, 255, 11, 300, 2.0, nullptr), 1);
  EXPECT_EQ(sheet.of_merge_write(12, 256, 12, 300, 2.0, nullptr), -2);
  // The form without a value fills every cell with BLANK, here 2 x 2 cells that include the last
  // row.
  EXPECT_EQ(sheet.of_merge_write(65534, 0, 65535, 1, nullptr), 1);
  const auto records = close_and_walk();
  EXPECT_EQ(data_of(records, 0x00E5),
            (std::vector<std::string>{hex("01 00 01 00 03 00 02 00 04 00"),
                                      hex("01 00 0A 00 0A 00 FE 00 FF 00"),
                                      hex("01 00 FE FF FF FF 00 00 01 00")}));
  EXPECT_EQ(book.strings_added, 1);
  // 8 BLANK records for the first range, 1 for the clipped one, 4 for the blank range.
  EXPECT_EQ(data_of(records, 0x00FD).size(), 1u);
  EXPECT_EQ(data_of(records, 0x0201).size(), 8u + 1u + 4u);
  // Finds the range's text cell, then checks that its cells follow row by row, from (1,2) and
  // (1,3) to (3,4), and that MERGEDCELLS comes right after them.
  std::size_t first = 0;
  while (records[first].number != 0x00FD) ++first;
  EXPECT_EQ(records[first].data.mid(0, 4).to_hex(), "01 00 02 00");
  EXPECT_EQ(records[first + 1].data.mid(0, 4).to_hex(), "01 00 03 00");
  EXPECT_EQ(records[first + 8].data.mid(0, 4).to_hex(), "03 00 04 00");
  EXPECT_EQ(records[first + 9].number, 0x00E5);
}

TEST_F(n_xls_worksheet_v97_test, SelectionPanesZoom) {
  // The first corner given is the active cell (10,5); the selected range is put in order as rows
  // 2-10 and columns 1-5.
  sheet.of_set_selection(10, 5, 2, 1);
  sheet.of_freeze_panes(3, 2, 10, 5);
  // This replaces the frozen panes set just before, so the frozen bit is absent from WINDOW2 and
  // both first visible positions are 0.
  sheet.of_thaw_panes(12.75, 8.43, std::nullopt, std::nullopt);
  EXPECT_EQ(sheet.of_set_zoom(9), -1);
  EXPECT_EQ(sheet.of_set_zoom(401), -1);
  EXPECT_EQ(sheet.of_set_zoom(10), 1);
  EXPECT_EQ(sheet.of_set_zoom(400), 1);
  // The last accepted zoom counts. It is stored as a fraction, 75/100, or 0x4B over 0x64.
  EXPECT_EQ(sheet.of_set_zoom(75), 1);
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[0],
            (rt::message{"Error", "Zoom factor outside range: 10-400", rt::icon::stopsign}));
  const auto records = close_and_walk();
  const auto order = numbers(records);
  EXPECT_EQ(std::vector<std::uint16_t>(order.end() - 5, order.end()),
            (std::vector<std::uint16_t>{0x023E, 0x00A0, 0x0041, 0x001D, 0x000A}));
  EXPECT_EQ(data_of(records, 0x00A0)[0], hex("4B 00 64 00"));
  // The vertical split 0x01FE is 510, that is 12.75 * 20 + 255.
  EXPECT_EQ(data_of(records, 0x0041)[0], hex("45 05 FE 01 00 00 00 00 00 00"));
  EXPECT_EQ(data_of(records, 0x001D)[0], hex("00 0A 00 05 00 00 00 01 00 02 00 0A 00 01 05"));
  EXPECT_EQ(data_of(records, 0x023E)[0].substr(0, 5), "B6 04");
}

TEST_F(n_xls_worksheet_v97_test, Biff8FrozenPanes) {
  sheet.of_freeze_panes(1, 0, std::nullopt, std::nullopt);
  const auto records = close_and_walk();
  // No column split, one frozen row, and the lower pane starts at row 1 because no first visible
  // row was given. Active pane 2 is the lower left one, and SELECTION has to name the same pane.
  EXPECT_EQ(data_of(records, 0x0041)[0], hex("00 00 01 00 01 00 00 00 02 00"));
  EXPECT_EQ(data_of(records, 0x001D)[0].substr(0, 2), "02");
  EXPECT_EQ(data_of(records, 0x023E)[0].substr(0, 5), "BE 04");
}

TEST_F(n_xls_worksheet_v97_test, PageBreaks) {
  // Every call succeeds, but the record holds sorted, distinct breaks without 0: 20, 10, 20, 0
  // becomes 10, 20.
  for (std::uint16_t b : {20, 10, 20, 0}) EXPECT_EQ(sheet.of_add_h_pagebreak(b), 1);
  sheet.of_add_v_pagebreak(3);
  const auto records = close_and_walk();
  const auto order = numbers(records);
  EXPECT_EQ(std::vector<std::uint16_t>(order.begin() + 4, order.begin() + 8),
            (std::vector<std::uint16_t>{0x0081, 0x001B, 0x001A, 0x00A1}));
  // A count, then the break row with the first and last column it spans, 0 to 255. Vertical breaks
  // span rows 0 to 65535 instead.
  EXPECT_EQ(data_of(records, 0x001B)[0], hex("02 00 0A 00 00 00 FF 00 14 00 00 00 FF 00"));
  EXPECT_EQ(data_of(records, 0x001A)[0], hex("01 00 03 00 00 00 FF FF"));
}

TEST_F(n_xls_worksheet_v97_test, Biff8PositionsBeyondTheSheetAreRefusedAndWriteNothing) {
  // The refused sheet gets a workbook of its own, so the count of added strings at the end cannot
  // be mixed up with those of the other two sheets.
  test_workbook refused_book;
  test_workbook untouched_book;
  n_xls_worksheet_v97 refused;
  n_xls_worksheet_v97 untouched;
  refused.invo_workbook = &refused_book;
  untouched.invo_workbook = &untouched_book;
  refused.ii_index = untouched.ii_index = 1;
  sheet_test::expect_position_limits(sheet, refused, untouched, 65536, book.of_add_format());
  EXPECT_EQ(refused_book.strings_added, 0);
}

TEST_F(n_xls_worksheet_v97_test, Protection) {
  sheet.of_protect(std::string("x"));
  // A second call replaces the password: the hash 0x83AF belongs to "password", not to "x".
  sheet.of_protect(std::string("password"));
  const auto records = close_and_walk();
  const auto order = numbers(records);
  EXPECT_EQ(std::vector<std::uint16_t>(order.begin() + 5, order.begin() + 9),
            (std::vector<std::uint16_t>{0x00A1, 0x0012, 0x0013, 0x0200}));
  EXPECT_EQ(data_of(records, 0x0012)[0], hex("01 00"));
  EXPECT_EQ(data_of(records, 0x0013)[0], hex("AF 83"));
}

TEST_F(n_xls_worksheet_v97_test, ProtectionWithoutPassword) {
  sheet.of_protect(std::nullopt);
  // Protection without a password still writes a PASSWORD record, with hash 0.
  EXPECT_EQ(data_of(close_and_walk(), 0x0013)[0], hex("00 00"));
}

TEST_F(n_xls_worksheet_v97_test, PageSetupAndPrintOptions) {
  sheet.of_set_landscape();
  sheet.of_set_paper(9);
  EXPECT_EQ(sheet.of_set_print_scale(9), -1);
  EXPECT_EQ(sheet.of_set_print_scale(401), -1);
  EXPECT_EQ(sheet.of_set_print_scale(80), 1);
  // Sets the fit bit 0x0100 in WSBOOL (0x04C1 becomes 0x05C1) and the page counts 2 and 3 in
  // SETUP. The scale 80 (0x50) stays in its field.
  sheet.of_fit_to_pages(2, 3);
  sheet.of_set_header(std::string("H"), 0.3);
  sheet.of_set_footer(std::string("F"), 0.4);
  // Level 1 affects printing only: PRINTGRIDLINES is 0 while the WINDOW2 flags keep their usual
  // 0x04B6.
  sheet.of_hide_gridlines(1);
  sheet.of_print_row_col_headers(true);
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[1],
            (rt::message{"Error", "Print scale scale outside range: 10-400", rt::icon::stopsign}));
  const auto records = close_and_walk();
  EXPECT_EQ(data_of(records, 0x00A1)[0],
            hex("09 00 50 00 01 00 02 00 03 00 00 00 58 02 58 02 33 33 33 33 33 33 D3 3F"
                " 9A 99 99 99 99 99 D9 3F 01 00"));
  EXPECT_EQ(data_of(records, 0x0081)[0], hex("C1 05"));
  EXPECT_EQ(data_of(records, 0x002A)[0], hex("01 00"));
  EXPECT_EQ(data_of(records, 0x002B)[0], hex("00 00"));
  EXPECT_EQ(data_of(records, 0x0082)[0], hex("01 00"));
  EXPECT_EQ(data_of(records, 0x0014)[0], hex("01 00 01 48 00"));
  EXPECT_EQ(data_of(records, 0x0015)[0], hex("01 00 01 46 00"));
  EXPECT_EQ(data_of(records, 0x023E)[0].substr(0, 5), "B6 04");
}

TEST_F(n_xls_worksheet_v97_test, HeaderLimits) {
  const rt::utf16le u254 = rt::utf16le::from_units(std::u16string(254, u'x'));
  const rt::utf16le u255 = rt::utf16le::from_units(std::u16string(255, u'x'));
  EXPECT_EQ(sheet.of_set_header(u254, 0.2), 1);
  // A refused header changes nothing, its margin included: SETUP must still show 0.2, not 0.9.
  EXPECT_EQ(sheet.of_set_header(u255, 0.9), -1);
  EXPECT_EQ(sheet.of_set_header(std::string(255, 'y'), 0.9), -1);
  // Three bytes cannot be whole UTF-16 units, so the footer is refused and its record stays empty.
  EXPECT_EQ(sheet.of_set_footer(rt::utf16le(rt::blob{0x41, 0x00, 0x42}), 0.9), -1);
  sheet.of_center_horizontally();
  sheet.of_center_vertically();
  sheet.of_center_vertically(false);
  sheet.of_set_margins(0.3);
  ASSERT_EQ(messages.messages().size(), 3u);
  EXPECT_EQ(messages.messages()[0].text, "Header string must be less than 255 characters");
  EXPECT_EQ(messages.messages()[1].text, "Header string must be less than 255 characters");
  EXPECT_EQ(messages.messages()[2].text, "Footer string is not UTF-16 text");
  const auto records = close_and_walk();
  const auto header = data_of(records, 0x0014)[0];
  // 3 bytes for count and flag plus 254 * 2 bytes of text make 511.
  EXPECT_EQ(rt::blob::from_hex(header).size(), 511u);
  EXPECT_EQ(data_of(records, 0x0015)[0], hex("00 00 01"));
  EXPECT_EQ(data_of(records, 0x0083)[0], hex("01 00"));
  EXPECT_EQ(data_of(records, 0x0084)[0], hex("00 00"));
  EXPECT_EQ(data_of(records, 0x0026)[0], hex("33 33 33 33 33 33 D3 3F"));
  // Header margin 0.2 in SETUP, footer margin still 0.5.
  EXPECT_EQ(data_of(records, 0x00A1)[0].substr(48, 47),
            hex("9A 99 99 99 99 99 C9 3F 00 00 00 00 00 00 E0 3F"));
}

TEST_F(n_xls_worksheet_v97_test, PictureRecords) {
  test_support::temp_folder tmp("worksheet_v97_picture");
  const std::filesystem::path& dir = tmp.path();
  const std::string path = sheet_test::write_file(dir / "ten.bmp", sheet_test::make_bmp({}));
  // 10 x 10 pixels scaled to 100 x 50 at B3, on columns and rows of default size.
  EXPECT_EQ(sheet.of_insert_bitmap(2, 1, path, 0, 0, 10.0, 5.0), 1);
  // Column 3 of width 0: a picture starting in it is refused, nothing written.
  sheet.of_set_column_width(3, 0.0);
  // A refusal of this kind returns -1 without a message, as the empty message list at the end
  // shows.
  EXPECT_EQ(sheet.of_insert_bitmap(0, 3, path), -1);
  const auto records = close_and_walk();
  ASSERT_EQ(data_of(records, 0x005D).size(), 1u);
  // The anchor runs from column 1, row 2 to column 2, row 4. With cells of 64 x 17 pixels, 100 =
  // 64 + 36 and 50 = 2 * 17 + 16. The end offsets are 35/64 * 1024 = 560 (0x0230) and 15/17 * 256,
  // cut to 225 (0x00E1).
  EXPECT_EQ(data_of(records, 0x005D)[0],
            hex("01 00 00 00 08 00 01 00 14 06 01 00 00 00 02 00 00 00 02 00 30 02 04 00 E1 00"
                " 00 00 00 00 00 00 00 00 09 09 00 00 08 FF 01 00 00 00 09 00 00 00 00 00 00 00"
                " 00 00 01 00 00 00 00 00"));
  const auto imdata = data_of(records, 0x007F);
  ASSERT_EQ(imdata.size(), 1u);
  const rt::blob data = rt::blob::from_hex(imdata[0]);
  // 8 bytes of IMDATA header, 12 of bitmap header and the pixels: 10 * 3 = 30 bytes per line,
  // padded to 32, times 10 lines is 320.
  ASSERT_EQ(data.size(), 340u);
  EXPECT_EQ(data.mid(0, 20).to_hex(),
            hex("09 00 01 00 4C 01 00 00 0C 00 00 00 0A 00 0A 00 01 00 18 00"));
  // Checking the first and the last of the 320 pixel bytes, 0 and 319 & 0xFF = 63, would show a
  // copy that is shifted or cut short.
  EXPECT_EQ(data[20], 0);
  EXPECT_EQ(data[339], 319 & 0xFF);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(n_xls_worksheet_v97_test, FailedStreamWriteIsReported) {
  sheet.of_write(0, 0, 1.0);
  // Closed by hand because the record walker is not used here; the write failure must come back as
  // the return value -1.
  sheet.of_close();
  capture_stream stream;
  stream.fail = true;
  EXPECT_EQ(sheet.of_write_data(stream), -1);
}

}  // namespace
