// BIFF8 workbook files: the stream layout and sheet offsets, and whole workbooks read
// back by xlrd and gnumeric.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/text/codepage.h"
#include "tools/readers/reader_check.h"
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/biff8/n_xls_worksheet_v97.h"
#include "xls/biff8/tests/temp_folder_test_base.h"

namespace fs = std::filesystem;

namespace {

// One record of the stream; data excludes the 4-byte header and is shorter than the declared
// length if the stream ends early.
struct record {
  std::uint16_t type;
  std::size_t offset;  // stream offset of the header
  rt::blob data;
};

// Splits a stream into its records by following the length in each header. CONTINUE records are
// returned as separate entries, not joined to the record they extend.
std::vector<record> records_of(const std::string& stream) {
  std::vector<record> out;
  std::size_t pos = 0;
  while (pos + 4 <= stream.size()) {
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(stream[pos + i]); };
    const std::uint16_t type = static_cast<std::uint16_t>(b(0) | b(1) << 8);
    const std::size_t length = b(2) | b(3) << 8;
    // The copy is clamped to what the stream still holds, but the position advances by the
    // declared length, so a truncated last record is kept and then ends the loop.
    out.push_back({type, pos,
                   rt::blob(reinterpret_cast<const std::uint8_t*>(stream.data()) + pos + 4,
                            std::min(length, stream.size() - pos - 4))});
    pos += 4 + length;
  }
  return out;
}

std::uint32_t u32(const rt::blob& b, std::size_t i) {
  // Little-endian. The top byte is widened to unsigned before the shift, since shifting a byte of
  // 0x80 or more by 24 would not fit a signed int. The caller must make sure that four bytes exist
  // at i.
  return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<std::uint32_t>(b[i + 3]) << 24;
}

class n_xls_workbook_v97_store_test : public temp_folder_test_base {
 protected:
  // The bytes of the stream "Workbook".
  std::string stream_of(const std::string& file) {
    // Each call overwrites the same dump file; the contents are returned as a string, so earlier
    // results stay usable.
    const fs::path copy = dir_ / "stream.bin";
    const auto r = reader_check::ole_dump(file, "Workbook", copy);
    // The ASSERT macros of gtest return without a value, so a helper that returns one has to use
    // EXPECT and carry on.
    EXPECT_TRUE(r.ok()) << r.errors;
    return reader_check::read_file(copy);
  }

  // xlrd's view as summary lines; fails the test on any reader complaint.
  std::vector<std::string> xlrd_summary(const std::string& file) {
    // Two steps: the reader's output is saved as JSON, then a script turns it into lines whose
    // first word names the kind, such as font, xf or name.
    const auto r = reader_check::xls_read(file);
    EXPECT_TRUE(r.ok()) << r.errors;
    const fs::path json = dir_ / "read.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // script reads it.
    std::ofstream(json) << r.output;
    const auto s = reader_check::run(
        "/usr/bin/python3 " +
        reader_check::quoted(
            (reader_check::source_dir() / "xls/biff8/tests/xlrd_summary.py").string()) +
        " " + reader_check::quoted(json.string()));
    EXPECT_TRUE(s.ok()) << s.errors;
    std::vector<std::string> lines;
    std::istringstream in(s.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(n_xls_workbook_v97_store_test, empty_workbook_gets_sheet1_selected_48_bytes_after_extsst) {
  {
    // The workbook lives in its own block, so it is closed and destroyed before the file is read
    // back.
    n_xls_workbook_v97 wb;
    ASSERT_EQ(wb.of_create(path("empty.xls")), 1);
    ASSERT_EQ(wb.of_close(), 1);
    EXPECT_EQ(wb.il_worksheetindex, 1);
    EXPECT_EQ(wb.ii_selected, 1);
    EXPECT_TRUE(wb.of_sheet(0).ib_selected);
    // The only sheet is the last part of the stream, so its offset plus its size must give the
    // total size.
    EXPECT_EQ(wb.il_biffsize, wb.of_sheet(0).il_offset + wb.of_sheet(0).il_datasize);
  }
  const std::string stream = stream_of(path("empty.xls"));
  const auto recs = records_of(stream);
  std::size_t extsst_end = 0;
  std::uint32_t sheet_offset = 0;
  std::vector<std::uint16_t> order;
  for (const auto& r : recs) {
    if (r.type == 0x00FF) extsst_end = r.offset + 4 + r.data.size();
    if (r.type == 0x0085) sheet_offset = u32(r.data, 0);
    // Collects the records of the globals part. The offset is still 0 until the BOUNDSHEET
    // (0x0085) has been met; from then on only records in front of the sheet's BOF are taken.
    if (r.offset < sheet_offset || sheet_offset == 0) order.push_back(r.type);
  }
  // The 48 bytes are BOUNDSHEET 12 + 12 for the six letters of "Sheet1", SUPBOOK 8, EXTERNSHEET 6
  // + 6 and EOF 4.
  EXPECT_EQ(sheet_offset, extsst_end + 48);
  ASSERT_LT(sheet_offset, stream.size());
  // A BOF header (number 0x0809, length 16) and version 0x0600. The explicit length 6 is needed
  // because the literal contains zero bytes.
  EXPECT_EQ(stream.substr(sheet_offset, 6), std::string("\x09\x08\x10\x00\x00\x06", 6));
  // BOF, CODEPAGE, WINDOW1 and the date mode record.
  const std::vector<std::uint16_t> globals_order{0x0809, 0x0042, 0x003D, 0x0022};
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::vector<std::uint16_t>(order.begin(), order.begin() + 4), globals_order);
}

TEST_F(n_xls_workbook_v97_store_test, sheet_offsets_follow_names_and_print_settings) {
  // The last column is the size of the NAME records. One area takes 31 bytes, rows and columns
  // together share a single record of 46, and "all" adds the print area of the other sheet: 46 +
  // 31 = 77.
  struct Case {
    const char* name;
    int print_area;  // on the second sheet
    int rows, cols;  // titles on the first sheet
    std::uint32_t extra;
  } cases[] = {{"plain", 0, 0, 0, 0}, {"area", 1, 0, 0, 31}, {"rows", 0, 1, 0, 31},
               {"cols", 0, 0, 1, 31}, {"both", 0, 1, 1, 46}, {"all", 1, 1, 1, 77}};
  for (const auto& c : cases) {
    const std::string file = path((std::string(c.name) + ".xls").c_str());
    {
      n_xls_workbook_v97 wb;
      ASSERT_EQ(wb.of_create(file), 1);
      n_xls_worksheet* first = wb.of_addworksheet("First");
      n_xls_worksheet* second = wb.of_addworksheet("Second sheet");
      first->of_write(0, 0, 1.0);
      second->of_write(3, 2, std::string("text"));
      if (c.print_area) second->of_print_area(0, 0, 9, 3);
      if (c.rows) first->of_repeat_rows(0, 1);
      if (c.cols) first->of_repeat_columns(0, 0);
      ASSERT_EQ(wb.of_close(), 1);
    }
    const std::string stream = stream_of(file);
    const auto recs = records_of(stream);
    std::size_t extsst_end = 0;
    std::vector<std::uint32_t> offsets;
    for (const auto& r : recs) {
      if (r.type == 0x00FF && extsst_end == 0) extsst_end = r.offset + 4 + r.data.size();
      if (r.type == 0x0085) offsets.push_back(u32(r.data, 0));
    }
    // Both offsets are indexed below, so a wrong count has to stop the test here. For "plain" the
    // first sheet lies 22 + 36 + 8 + 18 + 0 + 4 = 88 bytes behind the EXTSST, for "all" 165.
    ASSERT_EQ(offsets.size(), 2u) << c.name;
    // BOUNDSHEETs 12 + 10 and 12 + 24, SUPBOOK 8, EXTERNSHEET 18, names, EOF 4.
    EXPECT_EQ(offsets[0], extsst_end + 22 + 36 + 8 + 18 + c.extra + 4) << c.name;
    for (std::uint32_t offset : offsets) {
      ASSERT_LT(offset + 4u, stream.size());
      EXPECT_EQ(stream.substr(offset, 6), std::string("\x09\x08\x10\x00\x00\x06", 6)) << c.name;
      // Past the 4-byte header and the 2-byte version comes the substream type; 0x0010 is a
      // worksheet.
      EXPECT_EQ(stream.substr(offset + 4 + 2, 2), std::string("\x10\x00", 2)) << c.name;
    }
    // The first sheet ends right where the second begins, the second at the stream's end.
    std::size_t eof_count = 0;
    // The first EOF closes the globals, the second the first sheet, the third the second sheet. An
    // EOF has no data, so its end is its offset plus 4.
    for (const auto& r : recs) {
      if (r.type == 0x000A) {
        ++eof_count;
        if (eof_count == 2) {
          EXPECT_EQ(r.offset + 4, offsets[1]) << c.name;
        }
        if (eof_count == 3) {
          EXPECT_EQ(r.offset + 4, stream.size()) << c.name;
        }
      }
    }
    EXPECT_EQ(eof_count, 3u);
    const auto lines = xlrd_summary(file);
    std::size_t names = 0;
    // rfind with position 0 tests only the start of the line, and the resulting bool adds 0 or 1.
    for (const auto& l : lines) names += l.rfind("name ", 0) == 0;
    // Repeated rows and columns of one sheet make one name together, so "both" expects 1 and "all"
    // expects 2.
    EXPECT_EQ(names, (c.print_area ? 1u : 0u) + (c.rows || c.cols ? 1u : 0u)) << c.name;
  }
}

TEST_F(n_xls_workbook_v97_store_test, extsst_points_into_the_sst_written_at_its_offset) {
  const std::string file = path("strings.xls");
  {
    n_xls_workbook_v97 wb;
    ASSERT_EQ(wb.of_create(file), 1);
    n_xls_worksheet* sheet = wb.of_addworksheet("S");
    for (std::uint16_t i = 0; i < 40; ++i) {
      sheet->of_write(i, 0, "text number " + std::to_string(i));
      sheet->of_write(i, 1, std::string("repeated"));
    }
    ASSERT_EQ(wb.of_close(), 1);
    // The total counts uses, not distinct texts: 40 rows with two text cells each give 80, though
    // "repeated" is one text.
    EXPECT_EQ(wb.invo_sst->total_in_doc(), 80u);
  }
  const std::string stream = stream_of(file);
  const auto recs = records_of(stream);
  std::size_t sst_start = 0, sst_end = 0;
  const record* extsst = nullptr;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    if (recs[i].type == 0x00FC) {
      sst_start = recs[i].offset;
      sst_end = recs[i].offset + 4 + recs[i].data.size();
      // CONTINUE records of the SST follow it directly.
      for (std::size_t k = i + 1; k < recs.size() && recs[k].type == 0x003C; ++k) {
        // The end of the table moves along with each CONTINUE, because the EXTSST has to start
        // right behind the last of them.
        sst_end = recs[k].offset + 4 + recs[k].data.size();
      }
    }
    if (recs[i].type == 0x00FF) extsst = &recs[i];
  }
  ASSERT_NE(sst_start, 0u);
  ASSERT_NE(extsst, nullptr);
  EXPECT_EQ(extsst->offset, sst_end);
  // Two bytes for the number of strings per group, then at least one entry of 8 bytes.
  ASSERT_GE(extsst->data.size(), 2u + 8u);
  // Each entry starts with the absolute stream position of a string. It must lie strictly inside
  // the table, past the SST header and before the EXTSST, which holds only if the SST was written
  // at the offset assumed when the positions were computed.
  for (std::size_t pos = 2; pos + 8 <= extsst->data.size(); pos += 8) {
    const std::uint32_t absolute = u32(extsst->data, pos);
    EXPECT_GT(absolute, sst_start);
    EXPECT_LT(absolute, sst_end);
  }
  EXPECT_TRUE(xlrd_summary(file).size() > 0);
}

TEST_F(n_xls_workbook_v97_store_test, sheet_offsets_hold_when_externsheet_needs_continue) {
  // 1370 sheets make the EXTERNSHEET 8226 bytes long: it is split, and every sheet offset
  // counted before it must still point at its sheet's BOF.
  const std::string file = path("many.xls");
  // 6 + 6 * 1370 = 8226, while one sheet fewer gives 8220, so this is the smallest count that
  // reaches the split.
  const std::size_t count = 1370;
  {
    n_xls_workbook_v97 wb;
    ASSERT_EQ(wb.of_create(file), 1);
    for (std::size_t i = 0; i < count; ++i) {
      n_xls_worksheet* sheet = wb.of_addworksheet();
      ASSERT_NE(sheet, nullptr);
      sheet->of_write(0, 0, static_cast<double>(i));
    }
    ASSERT_EQ(wb.of_close(), 1);
  }
  const std::string stream = stream_of(file);
  std::size_t sheets = 0;
  for (const auto& r : records_of(stream)) {
    if (r.type != 0x0085) continue;
    ++sheets;
    const std::uint32_t offset = u32(r.data, 0);
    // Guards the six-byte comparison below: substr throws if the offset lies beyond the end of the
    // stream.
    ASSERT_LT(offset + 6u, stream.size());
    EXPECT_EQ(stream.substr(offset, 6), std::string("\x09\x08\x10\x00\x00\x06", 6)) << sheets;
  }
  // Without this count the loop would also pass on a stream with missing BOUNDSHEET records.
  EXPECT_EQ(sheets, count);
  const auto r = reader_check::xls_read(file);
  EXPECT_TRUE(r.ok()) << r.errors;
}

TEST_F(n_xls_workbook_v97_store_test, texts_with_surrogate_pairs_across_sst_records_read_back) {
  // Leading letters move the SST record ends over both halves of the pairs that follow.
  const std::string file = path("pairs.xls");
  const std::size_t pairs = 5000;
  std::size_t texts = 0;
  {
    n_xls_workbook_v97 wb;
    ASSERT_EQ(wb.of_create(file), 1);
    n_xls_worksheet* sheet = wb.of_addworksheet("S");
    // Four consecutive lengths shift the pairs by one unit each, so a record end that falls
    // between two pairs in one text falls inside a pair in the next. Each text has at least 4100 +
    // 10000 units, or 28200 bytes, and therefore needs several records.
    for (std::uint16_t lead = 4100; lead < 4104; ++lead) {
      std::u16string units(lead, u'a');
      for (std::size_t i = 0; i < pairs; ++i) units += u"\U0001F600";
      sheet->of_write(static_cast<std::uint16_t>(lead - 4100), 0, rt::utf16le::from_units(units));
      ++texts;
    }
    ASSERT_EQ(wb.of_close(), 1);
  }
  const auto r = reader_check::xls_read(file);
  ASSERT_TRUE(r.ok()) << r.errors;
  std::size_t found = 0;
  // Counts the UTF-8 form of the character in the reader's output. A pair torn at a record end
  // would not come back as these four bytes, so the total of 4 * 5000 = 20000 would be missed.
  for (std::size_t at = r.output.find("\xF0\x9F\x98\x80"); at != std::string::npos;
       at = r.output.find("\xF0\x9F\x98\x80", at + 4)) {
    ++found;
  }
  EXPECT_EQ(found, texts * pairs);
}

TEST_F(n_xls_workbook_v97_store_test, active_and_first_sheet_reach_window1_as_tab_indexes) {
  const std::string file = path("tabs.xls");
  {
    n_xls_workbook_v97 wb;
    ASSERT_EQ(wb.of_create(file), 1);
    wb.of_addworksheet("A");
    n_xls_worksheet* b = wb.of_addworksheet("B");
    b->of_activate();
    b->of_set_first_sheet();
    // The workbook counts sheets from 1, WINDOW1 counts tabs from 0: the 2 here becomes 01 00 in
    // the record.
    EXPECT_EQ(wb.ii_activesheet, 2);
    EXPECT_EQ(wb.ii_firstsheet, 2);
    ASSERT_EQ(wb.of_close(), 1);
    // Activating B also selects it, so the close does not select the first sheet as it does in a
    // workbook where none was activated.
    EXPECT_EQ(wb.ii_selected, 1);
    EXPECT_FALSE(wb.of_sheet(0).ib_selected);
  }
  for (const auto& r : records_of(stream_of(file))) {
    if (r.type != 0x003D) continue;
    // Bytes 10 to 15 of WINDOW1 are three words: active tab, first visible tab and number of
    // selected tabs.
    EXPECT_EQ(r.data.mid(10, 6).to_hex(), "01 00 01 00 01 00");
  }
}

TEST_F(n_xls_workbook_v97_store_test, formatted_workbook_reads_back_as_registered) {
  // The Chinese font and sheet names need a code page that can hold them; it stays in force until
  // the test ends, reading included.
  rt::scoped_ansi_codepage cp(936);
  const std::string file = path("full.xls");
  std::vector<n_xls_workbook::format_ref> registered;
  n_xls_workbook::palette palette;
  {
    n_xls_workbook_v97 wb;
    ASSERT_EQ(wb.of_set_temp_dir("/tmp"), 0);
    ASSERT_EQ(wb.of_create(file), 1);
    ASSERT_EQ(wb.of_set_custom_color(63, 10, 20, 30), 63);
    ASSERT_EQ(wb.of_set_custom_color(40, 200, 100, 50), 40);
    n_xls_worksheet* s1 = wb.of_addworksheet("Report");
    n_xls_worksheet* s2 = wb.of_addworksheet(rt::utf16le::from_units(u"\u660E\u7EC6"));
    ASSERT_NE(s1, nullptr);
    ASSERT_NE(s2, nullptr);

    auto bold = wb.of_addformat();
    bold->of_set_bold(true);
    bold->of_set_font(rt::utf16le::from_units(u"\u5B8B\u4F53"));
    bold->of_set_size(12);
    auto italic = wb.of_addformat();
    italic->of_set_italic(true);
    italic->of_set_underline(1);
    italic->of_set_color(63);
    italic->of_set_num_format(std::string("0.00"));
    auto money = wb.of_addformat();
    money->of_set_num_format(std::string("#,##0.00"));
    money->of_set_bg_color(40);
    money->of_set_border(1);
    money->of_set_align("right");
    auto date = wb.of_addformat();
    date->of_set_num_format(std::string("yyyy-mm-dd"));
    auto same_as_italic = wb.of_addformat();
    // An equal but separate format object: it has to end up on the XF of italic instead of adding
    // one of its own.
    same_as_italic->of_copy(*italic);

    s1->of_write(0, 0, std::string("Title"), bold);
    s1->of_write(1, 0, 3.25, italic);
    s1->of_write(1, 1, 1234.5, money);
    s1->of_write(2, 0, xls_date{std::chrono::year{2011} / 4 / 2}, date);
    s1->of_write(2, 1, 7.0, same_as_italic);
    s1->of_merge_write(3, 0, 3, 2, std::string("merged"), bold);
    s1->of_print_area(0, 0, 3, 2);
    s1->of_repeat_rows(0, 0);
    s2->of_write(0, 0, rt::utf16le::from_units(u"\u4E2D\u6587"), money);
    s2->of_write(1, 0, std::string("plain"));
    s2->of_repeat_columns(0, 1);
    ASSERT_EQ(wb.of_close(), 1);
    // Taken after the close, when the font and number format indexes are final, and kept beyond
    // the block because the comparisons run after the workbook is gone.
    registered = wb.invo_formats;
    palette = wb.ii_palette;
  }

  std::map<std::string, int> kinds;
  std::vector<std::string> fonts, formats, xfs, colours;
  for (const auto& line : xlrd_summary(file)) {
    const std::string kind = line.substr(0, line.find(' '));
    if (kind == "font") fonts.push_back(line);
    if (kind == "format") formats.push_back(line);
    if (kind == "xf") xfs.push_back(line);
    if (kind == "colour") colours.push_back(line);
    ++kinds[kind];
  }

  // FONT: the default font at 0-3 and 5 (xlrd fills index 4 itself), then the distinct
  // fonts of the registered formats in order.
  std::vector<std::string> expected_fonts;
  // Builds the line the summary should contain; the size is multiplied by 20 because FONT stores
  // heights in twentieths of a point.
  auto font_line = [](std::size_t i, const std::string& name, const n_xls_format& f) {
    return "font " + std::to_string(i) + " " + name + " " + std::to_string(f.ii_size * 20) + " " +
           std::to_string(f.ii_bold) + " " + std::to_string(f.ii_italic) + " " +
           std::to_string(f.ii_underline) + " " + std::to_string(f.ii_color);
  };
  ASSERT_GE(fonts.size(), 6u);
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u}) {
    EXPECT_EQ(fonts[i], font_line(i, "Arial", *registered[0]));
  }
  std::map<std::uint16_t, const n_xls_format*> by_font;
  // emplace keeps the first format seen for a font index, so formats sharing a font count once.
  // Index 0 is already among the six default entries, hence the - 1 in the expected size.
  for (const auto& f : registered) by_font.emplace(f->ii_font_index, f.get());
  EXPECT_EQ(fonts.size(), 6u + by_font.size() - 1);
  for (const auto& [index, f] : by_font) {
    if (index == 0) continue;
    // The cast relies on a BIFF8 workbook registering only BIFF8 formats; it gives access to the
    // UTF-16 font name.
    const auto& v97 = static_cast<const n_xls_format_v97&>(*f);
    ASSERT_LT(index, fonts.size());
    EXPECT_EQ(fonts[index], font_line(index, v97.ib_font.to_utf8(), *f));
  }

  // FORMAT: one per distinct text, from 164 in order of first appearance.
  EXPECT_EQ(formats, (std::vector<std::string>{"format 164 0.00", "format 165 #,##0.00",
                                               "format 166 yyyy-mm-dd"}));

  // XF: 15 style XFs, then one per registered format with its font and number format.
  ASSERT_EQ(xfs.size(), 15 + registered.size());
  // The numbers after the XF index are font, number format and the style flag. With six registered
  // formats the cell XFs follow as 15 to 20, with flag 0.
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(xfs[i], "xf " + std::to_string(i) + " 0 0 1");
  for (std::size_t k = 0; k < registered.size(); ++k) {
    EXPECT_EQ(xfs[15 + k], "xf " + std::to_string(15 + k) + " " +
                               std::to_string(registered[k]->ii_font_index) + " " +
                               std::to_string(registered[k]->ii_num_format) + " 0");
  }
  // The copy shares the XF of its source, and the merged write reuses bold's frozen XF:
  // four formats beside the built-in two.
  EXPECT_EQ(registered.size(), 2u + 4u);

  // Palette: exactly what the workbook holds, custom colours included.
  ASSERT_EQ(colours.size(), 56u);
  // Colour indexes start at 8, so custom colour 40 sits at palette position 32 and 63 at position
  // 55, the last one.
  for (std::size_t i = 0; i < 56; ++i) {
    EXPECT_EQ(colours[i], "colour " + std::to_string(i + 8) + " " + std::to_string(palette[i][0]) +
                              " " + std::to_string(palette[i][1]) + " " +
                              std::to_string(palette[i][2]));
  }
  EXPECT_EQ(colours[55], "colour 63 10 20 30");
  EXPECT_EQ(kinds["sheet"], 2);
  // Print area and repeated rows of the first sheet, repeated columns of the second.
  EXPECT_EQ(kinds["name"], 3);

  // A second, independent reader has to accept the same file, since one reader may tolerate what
  // another rejects.
  const auto ss = reader_check::ssconvert_check(file);
  EXPECT_TRUE(ss.ok()) << ss.errors;
}

}  // namespace
