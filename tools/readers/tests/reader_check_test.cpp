// The reader checks on a small hand-built BIFF8 workbook: olefile and xlrd read it cleanly
// and report its cells, fonts and formats; ssconvert converts it silently; broken files fail.
#include "tools/readers/reader_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/storage/storagefile.h"
#include "runtime/storage/storagestream.h"
#include "test_support/temp_folder.h"
#include "xls/support/n_cst_sst.h"
#include "xls/support/n_xls_data.h"
#include "xls/support/n_xls_subroutines_v97.h"

namespace {

namespace fs = std::filesystem;
using rt::blob;
using rt::utf16le;

// Builds a minimal BIFF8 workbook record by record and feeds it, along with unusable files, to the
// reader scripts. The builder works out absolute stream positions ahead of the records that quote
// them, then stores the globals and the sheet as one "Workbook" stream in a compound file. The
// fixture gives a test its own folder to write in. The sound file must come back with its values
// and formats intact, while the broken ones must produce the expected exit statuses. The temporary
// folder helper behind the fixture has a test of its own.
class tiny_workbook {
 public:
  // The size field counts the data only, not the four header bytes: two data bytes make a record
  // of six, and empty data makes one of four. Nothing is split into continuation records, so the
  // data must fit the 16-bit size.
  blob record(std::uint16_t type, const blob& data) const {
    return sub_.of_pack('v', type) + sub_.of_pack('v', data.size()) + data;
  }
  // Appends the values in list order with no padding: 'C' takes one byte, 'v' two and 'V' four.
  // Values are 32-bit integers, so the double of the NUMBER record is packed separately.
  blob fields(std::initializer_list<std::pair<char, std::uint32_t>> list) const {
    blob out;
    for (auto [letter, value] : list) sub_.append(out, letter, value);
    return out;
  }
  blob bof(std::uint16_t kind) const {
    return record(
        0x0809,
        fields({{'v', 0x0600}, {'v', kind}, {'v', 0x0DBB}, {'v', 0x07CC}, {'V', 0}, {'V', 0x06}}));
  }
  // The name length is counted in UTF-16 units, not bytes: "Arial" gives 5, followed by 10 bytes
  // of text, for 26 data bytes in all.
  blob font() const {
    const utf16le name = sub_.to_unicode("Arial");
    return record(0x0031, fields({{'v', 200},
                                  {'v', 0},
                                  {'v', 0x7FFF},
                                  {'v', 400},
                                  {'v', 0},
                                  {'C', 0},
                                  {'C', 0},
                                  {'C', 0},
                                  {'C', 0},
                                  {'C', name.units()},
                                  {'C', 1}}) +
                              name.bytes());
  }
  // Both kinds have the same 20-byte layout and use font 0 and number format 0; only the type and
  // parent word and the used-attributes byte differ.
  blob xf(bool style) const {
    return record(0x00E0, fields({{'v', 0},
                                  {'v', 0},
                                  {'v', style ? 0xFFF5u : 0x0001u},
                                  {'C', 0x20},
                                  {'C', 0},
                                  {'C', 0},
                                  {'C', style ? 0u : 0xF8u},
                                  {'V', 0},
                                  {'V', 0x20400000},
                                  {'v', 0x20C0}}));
  }

  // Writes a workbook with "Sheet1": A1 the text t, B1 the number 2.5.
  int write(const fs::path& path, const std::string& text) {
    // The string goes into the table first because the text cell in the sheet stores only the
    // index returned here.
    n_cst_sst sst;
    const std::uint32_t index = sst.of_add_string(sub_.to_unicode(text));
    blob globals = bof(0x0005) + record(0x0042, fields({{'v', 1200}})) +
                   record(0x003D, fields({{'v', 0},
                                          {'v', 0},
                                          {'v', 9000},
                                          {'v', 6000},
                                          {'v', 0x38},
                                          {'v', 0},
                                          {'v', 0},
                                          {'v', 1},
                                          {'v', 600}}));
    for (int i = 0; i < 5; ++i) globals += font();
    // The fifteen style XFs take indexes 0 to 14, so the cell XF added next is number 15. Both
    // cells name 15 and the tests look for "xf": 15, so adding or dropping an XF here means
    // changing those too.
    for (int i = 0; i < 15; ++i) globals += xf(true);
    globals += xf(false);
    globals += record(0x0293, fields({{'v', 0x8000}, {'C', 0}, {'C', 0xFF}}));
    const blob sheet_name = blob::from_string("Sheet1");
    // Four header bytes, eight fixed data bytes (4 + 2 + 1 + 1) and the name: 18 for "Sheet1".
    // This must match the BOUNDSHEET built below, or both offsets derived from it are wrong.
    const std::size_t boundsheet_size = 4 + 8 + sheet_name.size();
    // SST offset is known before the BOUNDSHEET; the sheet starts after SST, EXTSST and EOF.
    const std::uint32_t sst_offset = static_cast<std::uint32_t>(globals.size() + boundsheet_size);
    // EXTSST holds positions of strings in the stream, yet its getter takes no offset, so it is
    // asked for after of_get_sst has been given one.
    const blob sst_bytes = sst.of_get_sst(sst_offset);
    const blob extsst = sst.of_get_extsst();
    // The final 4 is the EOF record, a bare header without data.
    const std::uint32_t sheet_offset =
        static_cast<std::uint32_t>(sst_offset + sst_bytes.size() + extsst.size() + 4);
    globals +=
        record(0x0085, fields({{'V', sheet_offset}, {'v', 0}, {'C', sheet_name.size()}, {'C', 0}}) +
                           sheet_name);
    globals += sst_bytes + extsst + record(0x000A, {});

    // DIMENSIONS gives the last row and column as one past the end: rows 0 to 1 and columns 0 to 2
    // cover just A1 and B1. The text cell carries the table index, the number cell its double.
    blob sheet = bof(0x0010) +
                 record(0x0200, fields({{'V', 0}, {'V', 1}, {'v', 0}, {'v', 2}, {'v', 0}})) +
                 record(0x00FD, fields({{'v', 0}, {'v', 0}, {'v', 15}, {'V', index}})) +
                 record(0x0203, fields({{'v', 0}, {'v', 1}, {'v', 15}}) + sub_.of_pack('d', 2.5)) +
                 record(0x023E, fields({{'v', 0x06B6},
                                        {'v', 0},
                                        {'v', 0},
                                        {'v', 64},
                                        {'v', 0},
                                        {'v', 0},
                                        {'v', 0},
                                        {'V', 0}})) +
                 record(0x000A, {});

    // The globals must go first, since sheet_offset counts the sheet's BOF from the start of the
    // stream.
    n_xls_data data;
    data.of_append(globals);
    data.of_append(sheet);
    rt::storagefile file;
    if (file.open_path(path) < 0) return -1;
    rt::storagestream stream;
    if (stream.open(file, "Workbook") < 0) return -1;
    // Kept until stream and file are closed, so the write result is returned only if both closes
    // succeed.
    int result = data.of_write(stream);
    if (stream.close() < 0 || file.close() < 0) return -1;
    return result;
  }

 private:
  n_xls_subroutines_v97 sub_;
};

class reader_check_test : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so folder_ has to stay above dir_, which refers
  // to its path.
  test_support::temp_folder folder_{"reader_check_test"};
  const fs::path& dir_ = folder_.path();
};

TEST_F(reader_check_test, sound_workbook_reads_cleanly) {
  const fs::path path = dir_ / "it's a book.xls";  // blank and quote survive the shell
  ASSERT_EQ(tiny_workbook().write(path, "\xD6\xD0\xCE\xC4 text"), 1);  // "中文 text" in cp936

  auto read = reader_check::xls_read(path);
  // A failed read ends the test here and shows the reader's complaints, rather than a series of
  // failed searches in its output.
  ASSERT_TRUE(read.ok()) << read.errors;
  EXPECT_NE(read.output.find("\"Workbook\""), std::string::npos) << read.output;
  // The cp936 bytes D6 D0 CE C4 went in and the same two characters come back as UTF-8, E4 B8 AD
  // and E6 96 87, which covers the conversion to UTF-16 on the way.
  EXPECT_NE(read.output.find("\"value\": \"\xE4\xB8\xAD\xE6\x96\x87 text\""), std::string::npos)
      << read.output;
  EXPECT_NE(read.output.find("\"value\": 2.5"), std::string::npos) << read.output;
  EXPECT_NE(read.output.find("\"type\": \"text\""), std::string::npos);
  EXPECT_NE(read.output.find("\"xf\": 15"), std::string::npos);
  EXPECT_NE(read.output.find("\"name\": \"Arial\""), std::string::npos);

  auto lines = reader_check::xls_read_lines(path);
  ASSERT_TRUE(lines.ok()) << lines.errors;
  // Whole lines are compared, so each value is tied to its row, column and XF, which the separate
  // searches above cannot do. The superset match leaves room for the other kinds of line, such as
  // fonts.
  EXPECT_THAT(reader_check::lines_of(lines.output),
              ::testing::IsSupersetOf(
                  {R"({"col": 1, "kind": "cell", "row": 0, "sheet": "Sheet1", "type": "number", )"
                   R"("value": 2.5, "xf": 15})",
                   R"({"col": 0, "kind": "cell", "row": 0, "sheet": "Sheet1", "type": "text", )"
                   "\"value\": \"\xE4\xB8\xAD\xE6\x96\x87 text\", \"xf\": 15}"}))
      << lines.output;

  auto csv = reader_check::ssconvert_check(path);
  ASSERT_TRUE(csv.ok()) << csv.errors;
  EXPECT_NE(csv.output.find("2.5"), std::string::npos) << csv.output;

  auto ole = reader_check::ole_dump(path);
  ASSERT_TRUE(ole.ok()) << ole.errors;
  EXPECT_NE(ole.output.find("\"issues\": []"), std::string::npos) << ole.output;
}

TEST(temp_folder, is_made_and_removed) {
  fs::path kept;
  {
    test_support::temp_folder a("temp_folder_test");
    test_support::temp_folder b("temp_folder_test");
    EXPECT_NE(a.path(), b.path());
    // The unnamed stream is closed at the end of this statement, so the file is on disk before the
    // check. It also makes the folder non-empty, so its removal has to take the contents along.
    std::ofstream(a / "file") << "x";
    // A copy of the path, because the folder object is gone when the last check runs.
    kept = a.path();
    EXPECT_TRUE(fs::exists(kept / "file"));
  }
  EXPECT_FALSE(fs::exists(kept));
}

// Covers three ways to fail: bytes that are no compound file, a path that was never created, and a
// proper compound file whose "Workbook" stream holds no BIFF records.
TEST_F(reader_check_test, broken_files_fail) {
  const fs::path junk = dir_ / "junk.xls";
  std::ofstream(junk) << std::string(4096, 'j');
  const fs::path missing = dir_ / "missing.xls";
  const fs::path bad_stream = dir_ / "bad_stream.xls";
  {
    rt::storagefile file;
    ASSERT_EQ(file.open_path(bad_stream), 0);
    rt::storagestream stream;
    ASSERT_EQ(stream.open(file, "Workbook"), 0);
    ASSERT_EQ(stream.write(blob(5000, 0x41)), 5000);
    ASSERT_EQ(file.close(), 0);
  }
  for (const fs::path& p : {junk, missing, bad_stream}) {
    auto read = reader_check::xls_read(p);
    // Exactly 1 is required, not just any failure: a shell that cannot find the interpreter
    // returns 127, and run reports -1 when the command does not exit normally.
    EXPECT_EQ(read.status, 1) << p << read.output;
    EXPECT_FALSE(read.errors.empty()) << p;
    EXPECT_EQ(reader_check::ssconvert_check(p).status, 1) << p;
  }
  EXPECT_EQ(reader_check::ole_dump(junk).status, 1);
  // ole_dump looks at the container alone, so the stream that xls_read rejects passes here.
  EXPECT_EQ(reader_check::ole_dump(bad_stream).status, 0) << "a sound compound file";
}

}  // namespace
