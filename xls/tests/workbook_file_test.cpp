// The file workbook's shared store: the hooks it calls and in which order, the stream it
// writes, the CONTINUE split at the version's limit, and the name loop's whole-column end.
#include "xls/workbook_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/storagestream.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"
#include "xls/sheet_base.h"

namespace {

// A file version of its own: records continued beyond 20 bytes, stream "Test", last row
// 999. Each hook leaves a line in the log; each sheet writes "S" and its position.
class test_file_workbook : public xls::workbook_file {
 public:
  using xls::workbook_file::of_add_worksheet;

  test_file_workbook() : xls::workbook_file(20, "Test", 999, 1252) {}

  format_ref of_add_format() override { return std::make_shared<n_xls_format>(); }
  // The overload without a name also ends here, with an empty string, so the default sheet that
  // of_close_sheets makes is built by this override too.
  n_xls_worksheet* of_add_worksheet(const std::string& as_name) override {
    return of_adopt_sheet(std::make_unique<xls::sheet_base>(1000, 20), as_name);
  }
  xls::sheet_base& sheet(std::size_t i) const { return of_sheet_base(i); }

  // Sheets are closed before anything is appended, and the file comes last because
  // of_store_ole_file writes out the buffer that of_append filled. An empty record adds no bytes.
  std::int16_t of_store_workbook() override {
    log.push_back("store");
    of_close_sheets();
    of_append(record);
    of_store_names();
    return of_store_ole_file();
  }
  // Only logs the arguments and appends no record, so names never change il_datasize in these
  // tests.
  std::int16_t of_store_name_short(std::uint16_t ai_index, std::int16_t ai_type,
                                   std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                   std::int16_t ai_colmin, std::int16_t ai_colmax) override {
    log.push_back("short " +
                  numbers({ai_index, ai_type, ai_rowmin, ai_rowmax, ai_colmin, ai_colmax}));
    return 1;
  }
  std::int16_t of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                  std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                  std::uint16_t ai_colmin, std::uint16_t ai_colmax) override {
    log.push_back("long " +
                  numbers({ai_index, ai_type, ai_rowmin, ai_rowmax, ai_colmin, ai_colmax}));
    return 1;
  }

  std::vector<std::string> log;
  rt::blob record;  // appended to the globals by the store
  // Any value other than 1 replaces the result of of_write_globals.
  std::int16_t globals_result = 1;

 protected:
  std::string of_num_format_text(const n_xls_format& anvo_format) const override {
    return anvo_format.is_num_format;
  }
  std::int16_t of_store_num_format_text(const std::string& as_text,
                                        std::uint16_t ai_index) override {
    log.push_back("format " + std::to_string(ai_index) + " " + as_text);
    return 1;
  }
  std::int16_t of_close_sheet(std::size_t i) override {
    log.push_back("close " + std::to_string(i));
    return 1;
  }
  // The mark goes straight into the stream and past of_append, so il_datasize does not count it.
  std::int16_t of_write_sheet(std::size_t i, rt::storagestream& astr_book) override {
    log.push_back("write " + std::to_string(i));
    const std::string mark = "S" + std::to_string(i);
    astr_book.write(reinterpret_cast<const std::uint8_t*>(mark.data()), mark.size());
    return 1;
  }
  // The base writes the real buffer first and only the result is replaced, so a simulated failure
  // still leaves the globals in the stream.
  std::int16_t of_write_globals(rt::storagestream& astr_book) override {
    log.push_back("globals");
    const std::int16_t written = xls::workbook_file::of_write_globals(astr_book);
    return globals_result == 1 ? written : globals_result;
  }

 private:
  // The element type long holds both the signed and the unsigned 16-bit arguments of the two name
  // hooks without narrowing.
  static std::string numbers(std::initializer_list<long> values) {
    std::string out;
    for (long v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
  }
};

// The loop variable is unsigned because a signed char of 0x80 or more would give a negative index
// into digits. The byte 0x3C becomes "3C".
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 0x0F];
  }
  return out;
}

class workbook_file_store_test : public ::testing::Test {
 protected:
  // Reads a stream back from the finished file through the separate reader, so the checks rest on
  // what reached the disk and not on the workbook's buffers. A reader error is reported without
  // ending the test.
  std::string stream_of(const std::string& file, const char* stream) {
    const auto copy = dir / "stream.bin";
    const auto r = reader_check::ole_dump(file, stream, copy);
    EXPECT_TRUE(r.ok()) << r.errors;
    return reader_check::read_file(copy);
  }

  test_support::temp_folder dir{"xls_workbook_file"};
};

TEST_F(workbook_file_store_test, closes_sheets_then_writes_globals_and_sheets_into_its_stream) {
  const std::string file = (dir / "book.xls").string();
  test_file_workbook wb;
  ASSERT_EQ(wb.of_create(file), 1);
  // XF 0 to 14 are the style records, so the first two registered formats get 15 and 16.
  EXPECT_EQ(wb.invo_tmp_format->ii_xf_index, 15);
  EXPECT_EQ(wb.invo_url_format->ii_xf_index, 16);
  ASSERT_NE(wb.of_add_worksheet(std::string("a")), nullptr);
  ASSERT_NE(wb.of_add_worksheet(std::string("b")), nullptr);
  EXPECT_EQ(wb.sheet(1).is_worksheetname, "b");
  // ii_index counts from 1 while sheet() takes a 0-based position.
  EXPECT_EQ(wb.sheet(1).ii_index, 2);
  EXPECT_EQ(wb.sheet(1).invo_url_format, wb.invo_url_format);
  // A record of 26 bytes: 20 in the first piece, 6 in one CONTINUE record.
  wb.record = rt::blob::from_string(std::string("\x01\x02\x16\x00", 4) + std::string(22, 'x'));

  EXPECT_EQ(wb.of_close(), 1);
  const std::vector<std::string> order{"store",   "close 0", "close 1",
                                       "globals", "write 0", "write 1"};
  EXPECT_EQ(wb.log, order);
  EXPECT_TRUE(wb.sheet(0).ib_selected);  // no active sheet: the first is selected
  EXPECT_EQ(wb.ii_selected, 1);
  // 26 bytes of record plus the 4-byte header of one CONTINUE record.
  EXPECT_EQ(wb.il_datasize, 30u);
  EXPECT_EQ(wb.istg_doc, nullptr);

  const std::string stream = stream_of(file, "Test");
  // 30 bytes of globals plus two bytes from each of the two sheets.
  ASSERT_EQ(stream.size(), 34u);
  // The length field is rewritten from 22 (0x16) to 16 (0x10): the limit of 20 includes the 4-byte
  // header, so 16 bytes of data stay in the first piece.
  EXPECT_EQ(hex(stream.substr(0, 4)), "01 02 10 00");
  // Record id 0x003C is CONTINUE, low byte first, followed by the length of the 6 bytes left over.
  EXPECT_EQ(hex(stream.substr(20, 4)), "3C 00 06 00");
  EXPECT_EQ(stream.substr(24, 6), std::string(6, 'x'));
  EXPECT_EQ(stream.substr(30), "S0S1");

  // Stored once: a second close repeats the result and calls no hook.
  EXPECT_EQ(wb.of_close(), 1);
  EXPECT_EQ(wb.log, order);
}

TEST_F(workbook_file_store_test, failed_globals_still_write_the_sheets_and_release_the_file) {
  const std::string file = (dir / "failed.xls").string();
  test_file_workbook wb;
  ASSERT_EQ(wb.of_create(file), 1);
  wb.globals_result = -1;
  EXPECT_EQ(wb.of_close(), -1);
  // No sheet was added, so of_close_sheets made one, and its write is logged although the globals
  // had already failed.
  EXPECT_EQ(wb.log.back(), "write 0");  // the made default sheet
  EXPECT_EQ(wb.istg_doc, nullptr);
  EXPECT_EQ(wb.of_close(), -1);
}

// of_store_names needs no open file, so the test skips of_create and calls it directly.
TEST(workbook_file, names_areas_first_then_titles_with_the_versions_last_row) {
  test_file_workbook wb;
  for (const char* name : {"a", "b", "c", "d"})
    ASSERT_NE(wb.of_add_worksheet(std::string(name)), nullptr);
  xls::sheet_base& a = wb.sheet(0);
  a.ii_print_rowmin = 1;
  a.ii_print_rowmax = 9;
  a.ii_print_colmin = 2;
  a.ii_print_colmax = 4;
  a.ii_title_rowmin = 0;
  a.ii_title_rowmax = 1;
  a.ii_title_colmin = 0;
  a.ii_title_colmax = 2;
  wb.sheet(1).ii_title_rowmin = 3;
  wb.sheet(1).ii_title_rowmax = 4;
  wb.sheet(2).ii_title_colmin = 5;
  wb.sheet(2).ii_title_colmax = 6;
  wb.sheet(3).ii_print_rowmin = 7;  // the rest of an area not set reads as 0

  wb.of_store_names();
  // Sheet 3's area comes before sheet 0's titles because areas and titles are separate passes.
  // Titles with rows alone span columns 0 to 255; titles with columns alone span rows 0 to 999,
  // the last row given to the constructor.
  const std::vector<std::string> expected{
      "short 0 6 1 9 2 4",   "short 3 6 7 0 0 0",   "long 0 7 0 1 0 2",
      "short 1 7 3 4 0 255", "short 2 7 0 999 5 6",
  };
  EXPECT_EQ(wb.log, expected);
}

}  // namespace

namespace {

TEST(workbook_file, number_format_texts_numbered_from_164_in_order_of_first_use) {
  test_file_workbook wb;
  std::vector<n_xls_workbook::format_ref> formats;
  for (const char* text : {"0.0", "", "yyyy", "0.0"}) {
    formats.push_back(wb.of_add_format());
    if (*text != '\0') formats.back()->of_set_num_format(std::string(text));
    // The sizes run from 9 to 12, so the two formats with the text "0.0" still differ from each
    // other and both must end up with index 164.
    formats.back()->of_set_size(static_cast<std::int16_t>(8 + formats.size()));  // all distinct
    wb.of_reg_format(formats.back());
  }
  // This format has no text of its own, so the numbering passes over it: it uses up no index, and
  // "yyyy" gets 165 rather than 166.
  formats[1]->of_set_num_format(std::int16_t{4});  // a built-in index is kept
  wb.of_store_all_num_formats();
  const std::vector<std::string> expected{"format 164 0.0", "format 165 yyyy"};
  EXPECT_EQ(wb.log, expected);
  EXPECT_EQ(formats[0]->ii_num_format, 164);
  EXPECT_EQ(formats[1]->ii_num_format, 4);
  EXPECT_EQ(formats[2]->ii_num_format, 165);
  EXPECT_EQ(formats[3]->ii_num_format, 164);
}

}  // namespace
