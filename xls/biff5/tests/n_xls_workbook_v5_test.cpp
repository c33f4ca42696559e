// BIFF5 workbook: globals record bytes, the record stream with CONTINUE splits, the
// numbering of fonts, number formats and XFs, sheet offsets, NAME records, refusals and
// the file's life cycle.
#include "xls/biff5/n_xls_workbook_v5.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/message/message_sink.h"
#include "runtime/storage/storagefile.h"
#include "runtime/storage/storagestream.h"
#include "runtime/text/codepage.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"
#include "xls/biff5/n_xls_worksheet_v5.h"
#include "xls/biff5/tests/workbook_v5_test_sheet.h"

namespace {

// Test literals are UTF-8, while the workbook takes and stores code-page bytes. Code page 936
// needs two bytes for a Chinese character, so "收入" becomes the four bytes CA D5 C8 EB that the
// EXTERNSHEET and BOUNDSHEET cases expect.
std::string gbk(const char* utf8) { return rt::utf8_to_codepage(utf8, 936); }

// The globals bytes appended so far.
rt::blob globals(const n_xls_workbook_v5& wb) {
  // The container hands its bytes out in chunks, so they are joined before offsets are used. The
  // result is a copy, and after a successful of_close() it is empty.
  rt::blob all;
  for (const auto& chunk : wb.invo_data->chunks()) all += chunk;
  return all;
}

// The bytes that one store step appends, as hex.
std::string appended(n_xls_workbook_v5& wb, const std::function<void()>& store) {
  // Records from earlier steps stay in the container. Taking the size first lets a test look at
  // the new bytes alone, and a step that stores nothing gives "".
  const std::size_t before = globals(wb).size();
  store();
  return globals(wb).mid(before).to_hex();
}

// A workbook of test sheets, its file open in a temporary folder.
class n_xls_workbook_v5_file_test : public ::testing::Test {
 protected:
  // The test sheets have to be chosen before a sheet is added. The tests later cast what
  // of_add_worksheet returns to the test sheet types, which is valid only for sheets made this
  // way.
  n_xls_workbook_v5_file_test() { use_test_sheets(wb); }
  std::string path(const char* name) const { return (dir / name).string(); }

  // Members are destroyed in reverse order, so declaring the folder first keeps it in place until
  // the workbook, which may still have its file open, is gone.
  test_support::temp_folder dir{"xls_biff5_workbook"};
  n_xls_workbook_v5 wb;
};

// Checks the state before of_create: no file is open and no bytes are stored.
TEST(n_xls_workbook_v5, construction_state) {
  n_xls_workbook_v5 wb;
  EXPECT_EQ(wb.ii_biff_version, 0x0500);
  // The last XF number in use. The first two formats, the workbook's own, therefore get 15 and 16.
  EXPECT_EQ(wb.ii_xf_index, 14);
  // The value comes from the program's ANSI code page when the object is built, so this line
  // expects the test process to run with 936.
  EXPECT_EQ(wb.iui_codepage, 936);
  // The longest record, its 4 header bytes included, that is stored without a CONTINUE.
  EXPECT_EQ(wb.iui_limit, 2080);
  EXPECT_TRUE(wb.ib_fileclosed);
  EXPECT_EQ(wb.is_sheetname, "Sheet");
  EXPECT_EQ(wb.il_datasize, 0u);
  EXPECT_EQ(wb.ii_palette[0], (std::array<std::int16_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(wb.of_close(), 1);  // nothing was opened, nothing is written
  // Its sheets are BIFF5 worksheets.
  EXPECT_NE(dynamic_cast<n_xls_worksheet_v5*>(wb.of_add_worksheet()), nullptr);
}

// One workbook serves the whole table in order, so a case that changes a field either puts it back
// or affects the cases after it. Numbers are stored low byte first: code page 936 is 0x03A8, hence
// A8 03. Name lengths count bytes, not characters: the two characters of "收入" give 04, and the
// BOUNDSHEET length 0B is 4 bytes of offset, 2 zero bytes, 1 length byte and 4 name bytes.
TEST(n_xls_workbook_v5, globals_records) {
  n_xls_workbook_v5 wb;
  use_test_sheets(wb);
  struct record_case {
    const char* name;
    std::function<void()> store;
    std::string hex;
  } cases[] = {
      {"BOF", [&] { wb.of_store_bof(0x0005); }, "09 08 08 00 00 05 05 00 6C 09 C9 07"},
      {"CODEPAGE 936", [&] { wb.of_store_codepage(); }, "42 00 02 00 A8 03"},
      {"CODEPAGE 1252",
       [&] {
         // The code page is changed for this single record and set back to 936 for the cases that
         // follow.
         wb.of_set_codepage(1252);
         wb.of_store_codepage();
         wb.of_set_codepage(936);
       },
       "42 00 02 00 E4 04"},
      {"EXTERNCOUNT", [&] { wb.of_store_externcount(2); }, "16 00 02 00 02 00"},
      {"EXTERNSHEET Sheet1", [&] { wb.of_store_externsheet("Sheet1"); },
       "17 00 08 00 06 03 53 68 65 65 74 31"},
      {"EXTERNSHEET Chinese", [&] { wb.of_store_externsheet(gbk("收入")); },
       "17 00 06 00 04 03 CA D5 C8 EB"},
      {"WINDOW1",
       [&] {
         // This value stays set, so the next WINDOW1 case also has 01 00 in front of the final 58
         // 02.
         wb.ii_selected = 1;
         wb.of_store_window1();
       },
       "3D 00 12 00 00 00 00 00 BC 25 72 15 38 00 00 00 00 00 01 00 58 02"},
      {"WINDOW1 third tab active, second first",
       [&] {
         // The fields count tabs from 1 and the record counts from 0, so 3 is stored as 02 00 and
         // 2 as 01 00. Both fields return to 0 afterwards.
         wb.ii_activesheet = 3;
         wb.ii_firstsheet = 2;
         wb.of_store_window1();
         wb.ii_activesheet = 0;
         wb.ii_firstsheet = 0;
       },
       "3D 00 12 00 00 00 00 00 BC 25 72 15 38 00 02 00 01 00 01 00 58 02"},
      {"1904", [&] { wb.of_store_1904(); }, "22 00 02 00 00 00"},
      {"STYLE", [&] { wb.of_store_all_styles(); }, "93 02 04 00 00 80 00 FF"},
      {"BOUNDSHEET Chinese", [&] { wb.of_store_boundsheet(gbk("收入"), 0x01020304); },
       "85 00 0B 00 04 03 02 01 00 00 04 CA D5 C8 EB"},
      {"FORMAT", [&] { wb.of_store_num_format("yyyy-mm-dd", 164); },
       "1E 04 0D 00 A4 00 0A 79 79 79 79 2D 6D 6D 2D 64 64"},
      {"EOF", [&] { wb.of_store_eof(); }, "0A 00 00 00"},
  };
  // Each store step runs here, not when the table is built, so the changes a step makes to the
  // workbook happen in table order.
  for (const auto& c : cases) EXPECT_EQ(appended(wb, c.store), c.hex) << c.name;
}

TEST(n_xls_workbook_v5, codepage_names_the_programs_code_page) {
  struct codepage_case {
    std::uint16_t codepage;
    const char* record;
  } cases[] = {{936, "42 00 02 00 A8 03"}, {950, "42 00 02 00 B6 03"}, {1252, "42 00 02 00 E4 04"}};
  for (const auto& c : cases) {
    // The code page must be switched before the workbook is built, because the constructor reads
    // it. The scope ends with each turn of the loop, so no case sees the code page of the one
    // before.
    rt::scoped_ansi_codepage cp(c.codepage);
    n_xls_workbook_v5 wb;
    EXPECT_EQ(wb.iui_codepage, c.codepage);
    EXPECT_EQ(appended(wb, [&] { wb.of_store_codepage(); }), c.record) << c.codepage;
  }
}

// Colour index n lies at byte 6 + (n - 8) * 4, after 4 header bytes and a 2-byte count. Index 24
// is at 6 + 16 * 4 = 70, and the last one, 63, is at 6 + 55 * 4 = 226.
TEST(n_xls_workbook_v5, palette_record) {
  n_xls_workbook_v5 wb;
  wb.of_set_palette_xl97();
  rt::message_recorder rec;
  // A custom colour goes in after the standard palette, since loading that palette overwrites the
  // entries. Success returns the index itself. The decimal parts 18, 52, 86 are 12 34 56 in hex,
  // which makes them easy to find in the record.
  ASSERT_EQ(wb.of_set_custom_color(63, 18, 52, 86), 63);
  const std::size_t before = globals(wb).size();
  wb.of_store_palette();
  const rt::blob record = globals(wb).mid(before);
  // 4 header bytes, 2 count bytes and 56 colours of 4 bytes give 230. The length field E2 is 226,
  // the same without the header.
  ASSERT_EQ(record.size(), 230u);
  EXPECT_EQ(record.mid(0, 6).to_hex(), "92 00 E2 00 38 00");
  EXPECT_EQ(record.mid(6, 12).to_hex(), "00 00 00 00 FF FF FF 00 FF 00 00 00");  // 8, 9, 10
  EXPECT_EQ(record.mid(6 + 16 * 4, 4).to_hex(), "99 99 FF 00");                  // 24
  EXPECT_EQ(record.mid(6 + 47 * 4, 4).to_hex(), "96 96 96 00");                  // 55
  EXPECT_EQ(record.mid(226, 4).to_hex(), "12 34 56 00");                         // 63
}

// Each CONTINUE adds a 4-byte header. A record of 4160 bytes splits into 2080 + 2080 and needs
// one, giving 4164. One byte more needs a second, giving 4161 + 8 = 4169.
TEST(n_xls_workbook_v5, continue_splits) {
  struct split_case {
    std::size_t total;   // record length, header included
    std::size_t stored;  // bytes appended
  } cases[] = {{2080, 2080}, {2081, 2085}, {4160, 4164}, {4161, 4169}};
  for (const auto& c : cases) {
    n_xls_workbook_v5 wb;
    rt::blob record;
    // The bytes repeat every 256 positions and 2080 is not a multiple of 256, so a piece copied
    // from the wrong split point would not compare equal.
    for (std::size_t i = 0; i < c.total; ++i) record.push_back(static_cast<std::uint8_t>(i));
    record[0] = 0x3C;  // any record number
    record[1] = 0x01;
    // The length field holds the data length without the header, low byte first. For a split
    // record the first piece must get a new value: 2076 is 0x081C, stored as 1C 08.
    record[2] = static_cast<std::uint8_t>((c.total - 4) & 0xFF);
    record[3] = static_cast<std::uint8_t>((c.total - 4) >> 8);
    ASSERT_EQ(wb.of_append(record), 1);
    const rt::blob out = globals(wb);
    ASSERT_EQ(out.size(), c.stored) << c.total;
    // The running size includes the added CONTINUE headers. Sheet offsets are computed from it, so
    // leaving the headers out would shift every sheet.
    EXPECT_EQ(wb.il_datasize, c.stored);
    // At the limit or below, the record must pass through unchanged, and there is no split to
    // check.
    if (c.total <= 2080) {
      EXPECT_EQ(out, record);
      continue;
    }
    // The first record keeps its number and carries 2076 data bytes.
    EXPECT_EQ(out.mid(0, 4).to_hex(), "3C 01 1C 08");
    EXPECT_EQ(out.mid(4, 2076), record.mid(4, 2076));
    // Then CONTINUE records of up to 2080 bytes with the rest, in order.
    std::size_t in = 2080;
    std::size_t pos = 2080;
    // "in" walks the source record and "pos" the stored bytes, which run ahead by 4 for each
    // CONTINUE header. With 4161 bytes, the first turn takes 2080 and moves pos from 2080 to 4164,
    // and the second takes the last byte and ends at 4169.
    while (in < c.total) {
      const std::size_t piece = std::min<std::size_t>(2080, c.total - in);
      EXPECT_EQ(out[pos], 0x3C);
      EXPECT_EQ(out[pos + 1], 0x00);
      // A CONTINUE may carry 2080 data bytes besides its header, while the first record fits its
      // header into the 2080.
      EXPECT_EQ(out[pos + 2] | out[pos + 3] << 8, static_cast<int>(piece));
      EXPECT_EQ(out.mid(pos + 4, piece), record.mid(in, piece));
      in += piece;
      pos += 4 + piece;
    }
  }
  // 2081 bytes: the CONTINUE record holds the last byte.
  n_xls_workbook_v5 wb;
  rt::blob record(2081, 0x11);
  // Index 2080 is the first byte past the limit. The header bytes of this record are just filler,
  // so the split shown here goes by the size of the blob and not by the length field.
  record[2080] = 0xAB;
  wb.of_append(record);
  EXPECT_EQ(globals(wb).mid(2080).to_hex(), "3C 00 01 00 AB");
}

// The arguments are the zero-based sheet index, the name code, then first row, last row, first
// column and last column. The sheet appears in three forms: index 0 gives the one-based 01 00, the
// negative FF FF (-1) and the plain 00 00, while index 1 gives 02 00, FE FF (-2) and 01 00.
TEST(n_xls_workbook_v5, name_records) {
  n_xls_workbook_v5 wb;
  use_test_sheets(wb);
  EXPECT_EQ(appended(wb, [&] { wb.of_store_name_short(0, 6, 0, 9, 0, 3); }),
            "18 00 24 00 20 00 00 01 15 00 01 00 01 00 00 00 00 00 06 3B FF FF 00 00 00 00 87 10 "
            "05 80 00 00 00 00 00 00 09 00 00 03");
  // The long form holds two areas in one name. The column area comes first, with rows 0 to 16383
  // (FF 3F), then the row area, with columns 0 to 255 (00 FF).
  EXPECT_EQ(appended(wb, [&] { wb.of_store_name_long(1, 7, 0, 1, 0, 0); }),
            "18 00 3D 00 20 00 00 01 2E 00 02 00 02 00 00 00 00 00 07 29 2B 00 3B FE FF 00 00 00 "
            "00 87 10 08 80 01 00 01 00 00 00 FF 3F 00 00 3B FE FF 00 00 00 00 87 10 08 80 01 00 "
            "01 00 00 00 01 00 00 FF 10");
}

TEST(n_xls_workbook_v5, names_of_the_sheets) {
  n_xls_workbook_v5 wb;
  use_test_sheets(wb);
  auto& first = static_cast<xls::workbook_v5_sheet&>(*wb.of_add_worksheet("A"));
  auto& second = static_cast<xls::workbook_v5_sheet&>(*wb.of_add_worksheet("B"));
  auto& third = static_cast<xls::workbook_v5_sheet&>(*wb.of_add_worksheet("C"));
  EXPECT_EQ(appended(wb, [&] { wb.of_store_names(); }), "");  // nothing set, no name
  // The limits are written straight into the fields the workbook reads, so the test needs no sheet
  // method. Sheet 1 gets a print area and title rows.
  first.ii_print_rowmin = 0;
  first.ii_print_rowmax = 9;
  first.ii_print_colmin = 0;
  first.ii_print_colmax = 3;
  first.ii_title_rowmin = 0;
  first.ii_title_rowmax = 1;
  // Only title columns are set for the second sheet. Having no print area, it must be passed over
  // in the first group of names.
  second.ii_title_colmin = 2;
  second.ii_title_colmax = 4;
  third.ii_print_rowmin = 5;
  third.ii_print_rowmax = 6;
  third.ii_print_colmin = 1;
  third.ii_print_colmax = 1;
  // Row 0 to row 0 and column 0 to column 0 is a real setting. It must still give a name, so zero
  // cannot mean "not set".
  third.ii_title_rowmin = 0;
  third.ii_title_rowmax = 0;
  third.ii_title_colmin = 0;
  third.ii_title_colmax = 0;
  const std::size_t before = globals(wb).size();
  wb.of_store_names();
  const rt::blob names = globals(wb).mid(before);
  // Print areas of sheets 1 and 3, then the titles of sheets 1, 2 and 3.
  ASSERT_EQ(names.size(), 40u * 4 + 65u);
  // In a NAME record, byte 18 holds the name code, 6 for a print area and 7 for titles, and byte
  // 12 the one-based sheet number. "at" is where the record starts: the short ones lie 40 bytes
  // apart, and the long one begins at 160.
  const auto code = [&](std::size_t at) { return names[at + 18]; };
  const auto sheet = [&](std::size_t at) { return names[at + 12]; };
  EXPECT_EQ(code(0), 6);
  EXPECT_EQ(sheet(0), 1);
  EXPECT_EQ(code(40), 6);
  EXPECT_EQ(sheet(40), 3);
  EXPECT_EQ(names.mid(40 + 20, 2).to_hex(), "FD FF");  // sheet index 2
  // The zero-based index is stored twice, as first and last sheet of the reference.
  EXPECT_EQ(names.mid(40 + 30, 4).to_hex(), "02 00 02 00");
  // Title rows only: all columns.
  EXPECT_EQ(code(80), 7);
  EXPECT_EQ(names.mid(80 + 34, 6).to_hex(), "00 00 01 00 00 FF");
  // Title columns only: rows 0 to 16383.
  EXPECT_EQ(sheet(120), 2);
  EXPECT_EQ(names.mid(120 + 34, 6).to_hex(), "00 00 FF 3F 02 04");
  // Rows and columns: the long form.
  EXPECT_EQ(names.mid(160, 4).to_hex(), "18 00 3D 00");
  EXPECT_EQ(sheet(160), 3);
}

TEST(n_xls_workbook_v5, table_counts_of_an_empty_registry) {
  test_support::temp_folder dir("xls_biff5_counts");
  n_xls_workbook_v5 wb;
  // The workbook's own two formats must exist before the tables are counted. of_create registers
  // them.
  ASSERT_EQ(wb.of_create((dir / "a.xls").string()), 1);
  // Counts records of one type by stepping from header to header, so a type number that happens to
  // occur inside record data is not counted.
  const auto count = [&](std::uint16_t type, const std::function<void()>& store) {
    const std::size_t before = globals(wb).size();
    store();
    const rt::blob out = globals(wb).mid(before);
    int n = 0;
    // The step is 4 header bytes plus the length field. The condition keeps the header reads
    // inside the blob.
    for (std::size_t pos = 0; pos + 4 <= out.size();
         pos += 4 + (out[pos + 2] | out[pos + 3] << 8)) {
      if ((out[pos] | out[pos + 1] << 8) == type) ++n;
    }
    return n;
  };
  // Fonts come before XFs, because storing the fonts gives each format the font index its XF
  // record then carries. The six are five defaults and the link font.
  EXPECT_EQ(count(0x0031, [&] { wb.of_store_all_fonts(); }), 6);
  EXPECT_EQ(count(0x041E, [&] { wb.of_store_all_num_formats(); }), 0);
  // 15 fixed XFs, 0 to 14, plus one for each of the workbook's own two formats.
  EXPECT_EQ(count(0x00E0, [&] { wb.of_store_all_xfs(); }), 17);
  EXPECT_EQ(wb.invo_tmp_format->ii_font_index, 0);
  // The link font is the sixth record but has index 6, since BIFF does not use font index 4: the
  // six records count as 0, 1, 2, 3, 5 and 6.
  EXPECT_EQ(wb.invo_url_format->ii_font_index, 6);
}

TEST(n_xls_workbook_v5, numbering_of_fonts_formats_and_xfs) {
  test_support::temp_folder dir("xls_biff5_numbering");
  n_xls_workbook_v5 wb;
  ASSERT_EQ(wb.of_create((dir / "a.xls").string()), 1);
  // Registration order fixes the XF number. With 15 and 16 taken by the workbook's own formats,
  // the first format made here gets 17 and the seventh 23.
  const auto make = [&](const std::function<void(n_xls_format&)>& set) {
    auto f = wb.of_add_format();
    set(*f);
    wb.of_reg_format(f);
    return f;
  };
  // A fill does not touch the font, so this format shares font 0 with the defaults.
  auto plain_fill = make([](n_xls_format& f) { f.of_set_bg_color(0x0A); });
  auto bold_a = make([](n_xls_format& f) {
    f.of_set_bold(true);
    f.of_set_num_format(std::string("0.00"));
  });
  // Same font as bold_a but another border and number format. The two must share one FONT record
  // and still have separate XFs.
  auto bold_b = make([](n_xls_format& f) {
    f.of_set_bold(true);
    f.of_set_border(1);
    f.of_set_num_format(std::string("yyyy-mm-dd"));
  });
  // The reverse case: a new font, with a number format text that bold_a already uses, so it shares
  // number 164.
  auto italic = make([](n_xls_format& f) {
    f.of_set_italic(true);
    f.of_set_num_format(std::string("0.00"));
  });
  // A number names a built-in format. It is kept as it is and adds no FORMAT record.
  auto builtin = make([](n_xls_format& f) { f.of_set_num_format(std::int16_t{14}); });
  // Given as text, "0" is a custom format and takes a number from 164 upwards, even though it
  // looks like a number.
  auto digits = make([](n_xls_format& f) { f.of_set_num_format(std::string("0")); });
  // Blanks are a format text of their own. They are not trimmed and not taken for "no format".
  auto blanks = make([](n_xls_format& f) { f.of_set_num_format(std::string("  ")); });
  EXPECT_EQ(wb.il_formatindex, 9);
  EXPECT_EQ(blanks->ii_xf_index, 23);

  const std::size_t before = globals(wb).size();
  wb.of_store_all_fonts();
  const std::size_t fonts_end = globals(wb).size();
  EXPECT_EQ(plain_fill->ii_font_index, 0);
  EXPECT_EQ(bold_a->ii_font_index, 7);
  EXPECT_EQ(bold_b->ii_font_index, 7);
  EXPECT_EQ(italic->ii_font_index, 8);
  EXPECT_EQ(fonts_end - before, 5 * 24u + 3 * 24u);  // five defaults, link, bold, italic

  wb.of_store_all_num_formats();
  // Custom numbers start at 164 and follow the first use of each text: "0.00" 164, the date 165,
  // "0" 166 and two blanks 167.
  EXPECT_EQ(bold_a->ii_num_format, 164);
  EXPECT_EQ(bold_b->ii_num_format, 165);
  EXPECT_EQ(italic->ii_num_format, 164);
  EXPECT_EQ(builtin->ii_num_format, 14);
  EXPECT_EQ(digits->ii_num_format, 166);
  EXPECT_EQ(blanks->ii_num_format, 167);
  const rt::blob formats = globals(wb).mid(fonts_end);
  EXPECT_EQ(formats.to_hex(),
            "1E 04 07 00 A4 00 04 30 2E 30 30 "
            "1E 04 0D 00 A5 00 0A 79 79 79 79 2D 6D 6D 2D 64 64 "
            "1E 04 04 00 A6 00 01 30 "
            "1E 04 05 00 A7 00 02 20 20");

  const std::size_t xfs_begin = globals(wb).size();
  wb.of_store_all_xfs();
  const rt::blob xfs = globals(wb).mid(xfs_begin);
  ASSERT_EQ(xfs.size(), (15u + 9u) * 20u);
  // XF 14 + k is entry k: XF 17 is the fill, XF 19 the bold format with its border.
  EXPECT_EQ(xfs.mid(17 * 20 + 10, 6).to_hex(), "20 40 0A 20 01 00");
  // The font index and the number format stand side by side in bytes 4 to 7, here 7 and 165
  // (0xA5). They are right only because fonts and number formats were stored before the XFs.
  EXPECT_EQ(xfs.mid(19 * 20 + 4, 4).to_hex(), "07 00 A5 00");
}

// A number here is digits only, with blanks around it ignored, so "1.5" and "1 2" are none.
// Zero-started also needs a second digit: "007" qualifies and "0" does not.
TEST(n_xls_workbook_v5, number_predicates) {
  struct predicate_case {
    const char* text;
    bool number;
    bool zero_started;
  } cases[] = {{" 123 ", true, false}, {"12a", false, false}, {"1.5", false, false},
               {"", false, false},     {"007", true, true},   {"01", true, true},
               {"0", true, false},     {"10", true, false},   {"0a", false, false},
               {"1 2", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(n_xls_workbook_v5::of_is_number(c.text), c.number) << c.text;
    EXPECT_EQ(n_xls_workbook_v5::of_is_zero_started_number(c.text), c.zero_started) << c.text;
  }
}

TEST(n_xls_workbook_v5, sheet_names) {
  // Name checks work on code-page bytes and must know which bytes form one character, so the code
  // page is fixed before the workbook is built.
  rt::scoped_ansi_codepage cp(936);
  rt::message_recorder rec;
  n_xls_workbook_v5 wb;
  use_test_sheets(wb);
  const rt::message too_long{"Error", "Length of Worksheet name must be less then 31 symbols",
                             rt::icon::stopsign};
  const rt::message invalid{"Error", "Invalid worksheet name", rt::icon::stopsign};
  const rt::message duplicate{"Error", "Duplicate worksheet name", rt::icon::stopsign};
  std::string fifteen;
  // Fifteen characters are 30 bytes, leaving room for one single-byte character below the refused
  // length of 32.
  for (int i = 0; i < 15; ++i) fifteen += gbk("表");
  struct name_case {
    std::string name;
    std::optional<rt::message> refusal;
    std::string stored;
  } cases[] = {
      {fifteen + gbk("表"), too_long, ""},  // 16 Chinese characters, 32 bytes
      {std::string(32, ' '), too_long, ""},
      {"Q1:Sales", invalid, ""},
      {"a*b", invalid, ""},
      {"a?b", invalid, ""},
      {"a/b", invalid, ""},
      {"a\\b", invalid, ""},
      {fifteen + "a", std::nullopt, fifteen + "a"},  // 31 bytes
      {std::string(31, 'x'), std::nullopt, std::string(31, 'x')},
      {"Q1-Sales", std::nullopt, "Q1-Sales"},
      {"[Q1]", std::nullopt, "[Q1]"},
      {"   ", std::nullopt, "Sheet5"},
      {" padded ", std::nullopt, " padded "},
      {"Sheet1", std::nullopt, "Sheet1"},
      {"sheet1", std::nullopt, "sheet1"},
      {"Sheet1", duplicate, ""},
      {gbk("收入"), std::nullopt, gbk("收入")},
      {gbk("收入"), duplicate, ""},
      // A trail byte 0x5C ('\\') inside a double-byte character is no backslash.
      {gbk("淺"), std::nullopt, gbk("淺")},
  };
  // Order matters, because all names go into one workbook. The blank name becomes "Sheet5" since
  // four names were accepted before it, and the second "Sheet1" is refused only because the first
  // was stored. "sheet1" passes, so the comparison is case-sensitive. The 32 blanks are refused
  // for length, so length is tested before a blank name is replaced.
  for (const auto& c : cases) {
    rec.clear();
    const std::int32_t count = wb.il_worksheetindex;
    n_xls_worksheet* sheet = wb.of_addworksheet(c.name);
    if (c.refusal) {
      EXPECT_EQ(sheet, nullptr) << c.name;
      ASSERT_EQ(rec.messages().size(), 1u) << c.name;
      EXPECT_EQ(rec.messages()[0], *c.refusal) << c.name;
      // A refusal must not use up a number, or later default names and sheet indexes would skip
      // one.
      EXPECT_EQ(wb.il_worksheetindex, count);
      continue;
    }
    ASSERT_NE(sheet, nullptr) << c.name;
    EXPECT_TRUE(rec.messages().empty()) << c.name;
    const auto& s = static_cast<xls::workbook_v5_sheet&>(*sheet);
    EXPECT_EQ(s.is_worksheetname, c.stored);
    // Sheet numbers start at 1, so the newest sheet's index equals the counter.
    EXPECT_EQ(s.ii_index, wb.il_worksheetindex);
    EXPECT_EQ(s.invo_workbook, &wb);
    EXPECT_EQ(wb.is_sheetnames.back(), c.stored);
  }
  // Confirms that this character really ends in a backslash byte. Without that the last table
  // entry would prove nothing.
  EXPECT_EQ(gbk("淺").substr(1), "\\");
  EXPECT_EQ(wb.is_sheetnames.size(), wb.invo_worksheets.size());
  // A default name that is taken already is refused as a duplicate.
  n_xls_workbook_v5 other;
  use_test_sheets(other);
  // "Sheet2" is taken by the first sheet. The second sheet's default name is built from its
  // number, 2, and so meets it.
  ASSERT_NE(other.of_add_worksheet("Sheet2"), nullptr);
  rec.clear();
  EXPECT_EQ(other.of_add_worksheet(), nullptr);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0], duplicate);
  // The UTF-16LE form converts the name to code-page text.
  n_xls_worksheet* unicode = other.of_addworksheet(rt::to_utf16le(gbk("支出"), 936));
  ASSERT_NE(unicode, nullptr);
  EXPECT_EQ(unicode->is_worksheetname, gbk("支出"));
}

TEST(n_xls_workbook_v5, custom_colours) {
  rt::message_recorder rec;
  n_xls_workbook_v5 wb;
  wb.of_set_palette_xl97();
  // Snapshot for the comparison after the loop: a refused colour must not change even one
  // component.
  const auto palette = wb.ii_palette;
  struct colour_case {
    std::int16_t index, red, green, blue;
    const char* message;
  } cases[] = {
      {7, 0, 0, 0, "Color index 7 outside range: 8 <= index <= 64"},
      {64, 0, 0, 0, "Color index 64 outside range: 8 <= index <= 64"},
      {8, 0, 0, 256, "Color component outside range: 0 <= color <= 255"},
      {8, -1, 0, 0, "Color component outside range: 0 <= color <= 255"},
  };
  for (const auto& c : cases) {
    rec.clear();
    EXPECT_EQ(wb.of_set_custom_color(c.index, c.red, c.green, c.blue), -1);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].title, "Error");
    EXPECT_EQ(rec.messages()[0].text, c.message);
  }
  EXPECT_EQ(wb.ii_palette, palette);
  EXPECT_EQ(wb.of_set_custom_color(8, 1, 2, 3), 8);
  // Colour index 8 is entry 0 of the palette. The fourth number of an entry stays 0.
  EXPECT_EQ(wb.ii_palette[0], (std::array<std::int16_t, 4>{1, 2, 3, 0}));
}

TEST_F(n_xls_workbook_v5_file_test, create_refusals_and_built_in_formats) {
  rt::message_recorder rec;
  const rt::message no_name{"Error", "File name must be specified", rt::icon::stopsign};
  EXPECT_EQ(wb.of_create(std::nullopt), -1);
  EXPECT_EQ(wb.of_create(std::string()), -1);
  ASSERT_EQ(rec.messages().size(), 2u);
  EXPECT_EQ(rec.messages()[1], no_name);
  // The two formats are registered even though both calls were refused, and the second call did
  // not add them again. The successful of_create further down leaves the count at 2 as well.
  EXPECT_EQ(wb.il_formatindex, 2);
  EXPECT_EQ(wb.invo_tmp_format->ii_xf_index, 15);
  EXPECT_EQ(wb.invo_url_format->ii_xf_index, 16);
  EXPECT_EQ(wb.invo_url_format->ii_color, 0x0C);
  EXPECT_EQ(wb.invo_url_format->ii_underline, 1);
  EXPECT_TRUE(wb.ib_fileclosed);

  // A colour set before the file opens is lost to the palette reset.
  wb.of_set_custom_color(8, 1, 2, 3);
  rec.clear();
  EXPECT_EQ(wb.of_create(path("a.xls")), 1);
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(wb.il_formatindex, 2);
  EXPECT_EQ(wb.ii_palette[0], (std::array<std::int16_t, 4>{0, 0, 0, 0}));
  // Entry 55 is colour index 63, the last one.
  EXPECT_EQ(wb.ii_palette[55], (std::array<std::int16_t, 4>{51, 51, 51, 0}));
  EXPECT_EQ(wb.of_create(path("b.xls")), -1);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0],
            (rt::message{"Error", "Current workbook is not closed", rt::icon::stopsign}));
  // The refusal comes before the second path is touched, so no stray file is left.
  EXPECT_FALSE(std::filesystem::exists(path("b.xls")));
  EXPECT_EQ(wb.of_close(), 1);
  rec.clear();
  EXPECT_EQ(wb.of_create(path("c.xls")), -1);  // one object writes one file
  EXPECT_EQ(rec.messages().size(), 1u);
}

TEST_F(n_xls_workbook_v5_file_test, create_on_a_locked_file) {
  rt::storagefile holder;
  // The holder stays open to the end of the test and keeps the file locked while of_create tries
  // it.
  ASSERT_GE(holder.open(path("busy.xls")), 0);
  rt::message_recorder rec;
  EXPECT_EQ(wb.of_create(path("busy.xls")), -1);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0], (rt::message{"Error",
                                            "File sharing violation\r\nCannot open the file\r\n" +
                                                path("busy.xls") + ": in use by another program",
                                            rt::icon::stopsign}));
  // A failed open leaves the object as it was before. With nothing opened, of_close has nothing to
  // write and reports success.
  EXPECT_TRUE(wb.ib_fileclosed);
  EXPECT_EQ(wb.istg_doc, nullptr);
  EXPECT_EQ(wb.of_close(), 1);
}

TEST_F(n_xls_workbook_v5_file_test, close_that_cannot_open_its_stream_releases_the_file) {
  ASSERT_EQ(wb.of_create(path("busy.xls")), 1);
  rt::storagestream other;
  ASSERT_GE(other.open(*wb.istg_doc, "Other"), 0);  // keeps "Book" from opening
  EXPECT_EQ(wb.of_close(), -1);
  // The storage is let go even though the close failed. Otherwise the file would stay locked as
  // long as the workbook object lives.
  EXPECT_EQ(wb.istg_doc, nullptr);
  EXPECT_EQ(wb.of_close(), -1);  // repeats its result
  rt::storagefile again;
  EXPECT_GE(again.open(path("busy.xls")), 0);  // no lock left behind
}

TEST_F(n_xls_workbook_v5_file_test, close_with_a_failed_sheet_write) {
  ASSERT_EQ(wb.of_create(path("fail.xls")), 1);
  auto* sheet = static_cast<xls::workbook_v5_test_sheet*>(wb.of_add_worksheet("S"));
  // The sheet refuses its own write, so this close fails later than the one above, after the
  // stream has been opened. The file must be released on this path too.
  sheet->fail_write = true;
  EXPECT_EQ(wb.of_close(), -1);
  EXPECT_EQ(wb.istg_doc, nullptr);
  rt::storagefile again;
  EXPECT_GE(again.open(path("fail.xls")), 0);
}

TEST_F(n_xls_workbook_v5_file_test, close_of_an_empty_workbook_writes_sheet1) {
  ASSERT_EQ(wb.of_create(path("empty.xls")), 1);
  EXPECT_EQ(wb.of_close(), 1);
  // A file needs at least one sheet, so of_close adds one with the default name and selects it.
  ASSERT_EQ(wb.il_worksheetindex, 1);
  EXPECT_EQ(wb.is_sheetnames[0], "Sheet1");
  EXPECT_TRUE(wb.of_sheet(0).ib_selected);
  EXPECT_EQ(wb.ii_selected, 1);
  const std::string all = globals(wb).to_string();  // emptied by the write
  EXPECT_TRUE(all.empty());
}

TEST_F(n_xls_workbook_v5_file_test, sheet_offsets_for_two_sheets) {
  ASSERT_EQ(wb.of_create(path("two.xls")), 1);
  auto* one = wb.of_add_worksheet();
  auto* two = wb.of_add_worksheet();
  one->of_write(0, 0, std::string("abc"), nullptr);
  two->of_write(1, 1, 2.5, nullptr);
  // The sheets are closed first, so that the sizes read below are final and include what closing a
  // sheet adds.
  for (std::size_t i = 0; i < 2; ++i) wb.of_sheet(i).of_close();
  const std::uint32_t a = wb.of_sheet(0).il_datasize;
  const std::uint32_t b = wb.of_sheet(1).il_datasize;
  const std::uint32_t g = wb.il_datasize;
  wb.of_calc_sheet_offsets();
  // The globals still lack two BOUNDSHEETs and the EOF when the offsets are computed. A BOUNDSHEET
  // for "Sheet1" takes 4 + 7 + 6 = 17 bytes, and the EOF takes 4, so 2 * 17 + 4 = 38. The second
  // sheet starts where the first one ends.
  EXPECT_EQ(wb.of_sheet(0).il_offset, g + 38);
  EXPECT_EQ(wb.of_sheet(1).il_offset, g + 38 + a);
  EXPECT_EQ(wb.il_biffsize, g + 38 + a + b);
}

}  // namespace
