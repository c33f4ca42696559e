// BIFF8 workbook: file and sheet refusals, record stream, globals records, sheet offsets.
#include "xls/biff8/n_xls_workbook_v97.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "runtime/message/message_sink.h"
#include "runtime/storage/storagefile.h"
#include "runtime/storage/storagestream.h"
#include "runtime/text/codepage.h"
#include "xls/biff8/n_xls_worksheet_v97.h"
#include "xls/biff8/tests/temp_folder_test_base.h"

namespace fs = std::filesystem;

namespace {

// The globals bytes appended so far.
rt::blob globals(const n_xls_workbook_v97& wb) {
  // Joins the stored chunks into one copy, so a caller sees a single run of bytes however the
  // appends were cut up.
  rt::blob all;
  for (const auto& chunk : wb.invo_data->chunks()) all += chunk;
  return all;
}

// Returns as hex only the bytes that `store` adds: it notes the size first and cuts the result
// there. Several records can so be checked one after another on the same workbook. `store` is a
// plain function pointer, so the lambdas passed in must capture nothing.
std::string hex_of(n_xls_workbook_v97& wb, void (*store)(n_xls_workbook_v97&)) {
  const std::size_t before = globals(wb).size();
  store(wb);
  return globals(wb).mid(before).to_hex();
}

using n_xls_workbook_v97_file_test = temp_folder_test_base;

TEST(n_xls_workbook_v97, construction_state) {
  n_xls_workbook_v97 wb;
  EXPECT_EQ(wb.ii_biff_version, 0x0600);
  EXPECT_EQ(wb.ii_xf_index, 14);
  EXPECT_TRUE(wb.ib_fileclosed);
  EXPECT_EQ(wb.is_sheetname, "Sheet");
  // The limit counts the 4 header bytes of a record's first piece: 8224 leaves 8220 for data, as
  // the continue_splits cases show.
  EXPECT_EQ(wb.iui_limit, 8224);
  EXPECT_EQ(wb.invo_sst->total_unique(), 0u);
  EXPECT_EQ(wb.of_close(), 1);  // nothing was opened
}

// Adding a string returns its zero-based index in the shared table. "abc" gets 0 both as UTF-16
// and as a byte string, "ABC" differs by case and gets 1, and the empty string takes an entry of
// its own, 2. Four adds so count 4 strings in the document but only 3 unique ones.
TEST(n_xls_workbook_v97, shared_strings) {
  n_xls_workbook_v97 wb;
  EXPECT_EQ(wb.ue_add_unicode(rt::utf16le::from_units(u"abc")), 0u);
  EXPECT_EQ(wb.ue_add_string("abc"), 0u);
  EXPECT_EQ(wb.ue_add_string("ABC"), 1u);
  EXPECT_EQ(wb.ue_add_string(""), 2u);
  EXPECT_EQ(wb.invo_sst->total_in_doc(), 4u);
  EXPECT_EQ(wb.invo_sst->total_unique(), 3u);
}

// One workbook object makes one file at most: a missing name leaves it free to try again, but
// after a successful create a further one is refused, both while the file is open and after it was
// closed.
TEST_F(n_xls_workbook_v97_file_test, create_refusals) {
  rt::message_recorder rec;
  const rt::message no_name{"Error", "File name must be specified", rt::icon::stopsign};
  {
    n_xls_workbook_v97 wb;
    EXPECT_EQ(wb.of_create(std::nullopt), -1);
    EXPECT_EQ(wb.of_create(std::string()), -1);
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0], no_name);
    EXPECT_EQ(rec.messages()[1], no_name);
    // The built-in formats are registered all the same, once.
    EXPECT_EQ(wb.il_formatindex, 2);
    // A new workbook starts at XF index 14 and registering takes the next number, so the default
    // cell format gets 15 and the link format 16. Later expectations of 17 and up for user formats
    // rest on these two being registered first.
    EXPECT_EQ(wb.invo_tmp_format->ii_xf_index, 15);
    EXPECT_EQ(wb.invo_url_format->ii_xf_index, 16);
    EXPECT_EQ(wb.invo_url_format->ii_color, 0x0C);
    EXPECT_EQ(wb.invo_url_format->ii_underline, 1);
    EXPECT_TRUE(wb.ib_fileclosed);
    rec.clear();
    EXPECT_EQ(wb.of_create(path("a.xls")), 1);
    EXPECT_TRUE(rec.messages().empty());
    // Still 2: neither the earlier refused calls nor this successful one registers the built-in
    // formats again.
    EXPECT_EQ(wb.il_formatindex, 2);
    EXPECT_EQ(wb.of_create(path("b.xls")), -1);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0],
              (rt::message{"Error", "Current workbook is not closed", rt::icon::stopsign}));
    EXPECT_EQ(wb.of_close(), 1);
    // Closing does not make the object usable for a second file.
    EXPECT_EQ(wb.of_create(path("c.xls")), -1);
  }
  // Checked after the workbook is destroyed, so that its destructor is covered too: a refused name
  // must leave no file on disk.
  EXPECT_TRUE(fs::exists(path("a.xls")));
  EXPECT_FALSE(fs::exists(path("b.xls")));
  EXPECT_FALSE(fs::exists(path("c.xls")));
}

TEST_F(n_xls_workbook_v97_file_test, create_on_a_locked_or_unreachable_file) {
  rt::message_recorder rec;
  // Builds the whole expected text, full path included. The two failures below share everything
  // but the closing reason.
  auto sharing = [&](const std::string& name, const std::string& why) {
    return rt::message{
        "Error",
        "File sharing violation\r\nCannot open the file\r\n" + path(name.c_str()) + ": " + why,
        rt::icon::stopsign};
  };
  // Holding the file open through a second storage object is what makes the first of_create fail.
  rt::storagefile holder;
  ASSERT_GE(holder.open(path("held.xls")), 0);
  n_xls_workbook_v97 wb;
  EXPECT_EQ(wb.of_create(path("held.xls")), -1);
  EXPECT_EQ(wb.of_create(path("missing/dir/x.xls")), -1);
  ASSERT_EQ(rec.messages().size(), 2u);
  EXPECT_EQ(rec.messages()[0], sharing("held.xls", "in use by another program"));
  EXPECT_EQ(rec.messages()[1], sharing("missing/dir/x.xls", "No such file or directory"));
  // A failed open leaves the workbook in its closed state, which is why the same object can create
  // held.xls once the holder lets go.
  EXPECT_TRUE(wb.ib_fileclosed);
  holder.close();
  EXPECT_EQ(wb.of_create(path("held.xls")), 1);  // may be tried again
  EXPECT_EQ(wb.of_close(), 1);
}

TEST_F(n_xls_workbook_v97_file_test, close_releases_the_file_lock_and_repeats_its_result) {
  n_xls_workbook_v97 wb;
  ASSERT_EQ(wb.of_create(path("w.xls")), 1);
  EXPECT_EQ(wb.of_close(), 1);
  // Opening the file a second time works only if of_close gave up its lock, so the return value is
  // the real check here.
  rt::storagefile again;
  EXPECT_GE(again.open(path("w.xls")), 0);
  again.close();
  const auto size = fs::file_size(path("w.xls"));
  // A second close gives the first result again and must not write: the file size taken before it
  // has to stay the same.
  EXPECT_EQ(wb.of_close(), 1);
  EXPECT_EQ(fs::file_size(path("w.xls")), size);
}

TEST_F(n_xls_workbook_v97_file_test,
       close_that_cannot_open_the_stream_fails_and_releases_the_file) {
  rt::message_recorder rec;
  n_xls_workbook_v97 wb;
  ASSERT_EQ(wb.of_create(path("busy.xls")), 1);
  wb.of_addworksheet("A")->of_write(0, 0, 1.0);
  // Another stream held open keeps "Workbook" from opening.
  rt::storagestream other;
  ASSERT_GE(other.open(*wb.istg_doc, "Other"), 0);
  // The failure is reported by the return value alone; the recorder is checked to be empty below.
  // The storage object is released even so, and a second close repeats -1 instead of turning into
  // the 1 of a workbook that never opened a file.
  EXPECT_EQ(wb.of_close(), -1);
  EXPECT_EQ(wb.istg_doc, nullptr);
  EXPECT_EQ(wb.of_close(), -1);
  EXPECT_TRUE(rec.messages().empty());
  rt::storagefile again;
  EXPECT_GE(again.open(path("busy.xls")), 0);  // no lock left behind
  again.close();
}

TEST_F(n_xls_workbook_v97_file_test,
       close_whose_stream_cannot_be_written_fails_and_releases_the_file) {
  // A file-size limit makes the file system refuse bytes past 64 KB.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
  // limit returns an error instead, and of_close can report it. The old handler is put back at the
  // end.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  small.rlim_cur = 64 * 1024;
  std::int16_t result = 0;
  {
    n_xls_workbook_v97 wb;
    ASSERT_EQ(wb.of_create(path("full.xls")), 1);
    n_xls_worksheet* sheet = wb.of_addworksheet("S");
    // Enough cells to pass the limit by far: at a mere 4 bytes each, 20000 cells would take 80000
    // bytes, against the 65536 allowed.
    for (std::uint16_t row = 0; row < 20000; ++row) sheet->of_write(row, 0, 1.0 * row);
    // The limit is set only now, so that creating the file and filling the sheet are not touched
    // by it and of_close is the call that meets it.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept in a variable and compared later, because the limit applies to the whole process and is
    // lifted right after this call, before the checks print anything.
    result = wb.of_close();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(wb.istg_doc, nullptr);
  }
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(result, -1);
  rt::storagefile again;
  EXPECT_GE(again.open(path("full.xls")), 0);  // no lock left behind
  again.close();
}

// The cases run in order on one workbook and build on each other: the second "Data" is refused
// only because the first was accepted. Of the 12 names 5 are accepted. A refused name must give a
// null sheet and exactly one message, and must leave the sheet count and the name list as they
// were.
TEST(n_xls_workbook_v97, sheet_names) {
  rt::message_recorder rec;
  n_xls_workbook_v97 wb;
  auto stop = [](const char* text) { return rt::message{"Error", text, rt::icon::stopsign}; };
  struct Case {
    std::u16string name;
    bool accepted;
    const char* message;
  } cases[] = {
      {std::u16string(31, u'x'), true, nullptr},
      {std::u16string(32, u'y'), false, "Length of Worksheet name must be less then 31 symbols"},
      {u"a/b", false, "Invalid worksheet name"},
      {u"a:b", false, "Invalid worksheet name"},
      {u"a*b", false, "Invalid worksheet name"},
      {u"a?b", false, "Invalid worksheet name"},
      {u"a\\b", false, "Invalid worksheet name"},
      {u"[x]", true, nullptr},
      {u"Data", true, nullptr},
      {u"data", true, nullptr},  // names differ in case
      {u"Data", false, "Duplicate worksheet name"},
      {u"\u8868\u5355", true, nullptr},  // a trail byte of CP936 may be '\'
  };
  rt::scoped_ansi_codepage cp(936);
  std::size_t sheets = 0;
  for (const auto& c : cases) {
    // Messages are counted for each name, so those of the previous one are dropped first.
    rec.clear();
    n_xls_worksheet* sheet = wb.of_add_worksheet(rt::utf16le::from_units(c.name));
    EXPECT_EQ(sheet != nullptr, c.accepted) << rt::utf16le::from_units(c.name).to_utf8();
    if (c.accepted) {
      ++sheets;
      EXPECT_TRUE(rec.messages().empty());
      auto& v97 = static_cast<n_xls_worksheet_v97&>(*sheet);
      // ii_index counts from 1, so the first accepted sheet has 1, whereas of_sheet, used in the
      // tests of the name records, counts from 0.
      EXPECT_EQ(v97.ii_index, sheets);
      EXPECT_EQ(v97.ib_worksheetname, rt::utf16le::from_units(c.name));
      EXPECT_EQ(v97.invo_workbook, &wb);
      EXPECT_EQ(v97.invo_url_format, wb.invo_url_format);
    } else {
      ASSERT_EQ(rec.messages().size(), 1u);
      EXPECT_EQ(rec.messages()[0], stop(c.message));
    }
    // Holds after refusals as well: a refused name uses up no index.
    EXPECT_EQ(static_cast<std::size_t>(wb.il_worksheetindex), sheets);
    EXPECT_EQ(wb.ib_sheetnames.size(), sheets);
  }
}

TEST(n_xls_workbook_v97, odd_trailing_byte_of_a_sheet_name_is_dropped) {
  rt::message_recorder rec;
  n_xls_workbook_v97 wb;
  // The bytes 41 00 form the unit 'A'; the 42 after them is half a unit and must not reach the
  // sheet or the list of names.
  n_xls_worksheet* first = wb.of_add_worksheet(rt::utf16le(rt::blob{0x41, 0x00, 0x42}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->of_get_name_unicode(), rt::utf16le::from_units(u"A"));
  EXPECT_EQ(wb.ib_sheetnames[0], rt::utf16le::from_units(u"A"));
  // The same name as the file would show it is a duplicate.
  EXPECT_EQ(wb.of_add_worksheet(rt::utf16le::from_units(u"A")), nullptr);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0].text, "Duplicate worksheet name");
  // A lone byte is no character: the sheet gets its default name.
  n_xls_worksheet* second = wb.of_add_worksheet(rt::utf16le(rt::blob{0x41}));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->of_get_name(), "Sheet2");
}

TEST(n_xls_workbook_v97, default_sheet_names) {
  rt::message_recorder rec;
  n_xls_workbook_v97 wb;
  EXPECT_EQ(wb.of_addworksheet()->of_get_name(), "Sheet1");
  // A name of blanks only counts as no name at all.
  EXPECT_EQ(wb.of_addworksheet("   ")->of_get_name(), "Sheet2");
  EXPECT_EQ(wb.of_addworksheet("Sheet4")->of_get_name(), "Sheet4");
  // The default name is "Sheet" plus the number of sheets so far plus one. Three sheets exist, so
  // it is Sheet4, which the third sheet was given by hand. No other free number is tried: the call
  // fails.
  EXPECT_EQ(wb.of_add_worksheet(), nullptr);  // its default name, Sheet4, is taken
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0].text, "Duplicate worksheet name");
  // Code page 1252 has no character for U+4E00, so the byte-string name shows '_' in its place
  // while the UTF-16 name keeps the character.
  rt::scoped_ansi_codepage cp(1252);
  n_xls_worksheet* s = wb.of_addworksheet(rt::utf16le::from_units(u"\u4E00x"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->of_get_name(), "_x");
  EXPECT_EQ(s->of_get_name_unicode(), rt::utf16le::from_units(u"\u4E00x"));
}

// A record's first piece carries up to 8220 data bytes and each CONTINUE up to 8224. For a total
// of 20000 bytes there are 19996 of data: 8220 + 8224 + 3552. The totals 8224 and 8225 lie on
// either side of the first split.
TEST(n_xls_workbook_v97, continue_splits) {
  struct Case {
    std::size_t total;
    std::vector<std::size_t> pieces;  // data bytes of the first piece and each CONTINUE
  } cases[] = {
      {8224, {8220}},
      {8225, {8220, 1}},
      {16452, {8220, 8224, 4}},
      {20000, {8220, 8224, 3552}},
  };
  for (const auto& c : cases) {
    n_xls_workbook_v97 wb;
    rt::blob record(c.total, 0);
    record[0] = 0x41;
    record[1] = 0x04;
    // The length field leaves out the 4 header bytes and is stored low byte first: 20000 - 4 =
    // 19996 = 0x4E1C gives 1C 4E.
    record[2] = static_cast<std::uint8_t>((c.total - 4) & 0xFF);
    record[3] = static_cast<std::uint8_t>((c.total - 4) >> 8);
    // Changing values make a lost, doubled or shifted byte show when the data is compared at the
    // end; zeros would hide it.
    for (std::size_t i = 4; i < c.total; ++i) record[i] = static_cast<std::uint8_t>(i * 7);
    wb.of_append(record);
    const rt::blob out = globals(wb);
    // il_datasize must include the CONTINUE headers, since it counts what was really appended.
    EXPECT_EQ(wb.il_datasize, out.size());
    // Each CONTINUE adds 4 header bytes: 20000 bytes in three pieces come out as 20008.
    EXPECT_EQ(out.size(), c.total + 4 * (c.pieces.size() - 1)) << c.total;
    // Walk the pieces and put the data back together.
    std::size_t pos = 0;
    rt::blob data;
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      // An assert and not an expect, since the next lines index into `out` and a wrong length
      // earlier would send them past its end.
      ASSERT_LE(pos + 4, out.size());
      const std::uint16_t type = static_cast<std::uint16_t>(out[pos] | out[pos + 1] << 8);
      const std::size_t length = out[pos + 2] | out[pos + 3] << 8;
      EXPECT_EQ(type, k == 0 ? 0x0441 : 0x003C);
      EXPECT_EQ(length, c.pieces[k]) << c.total << " piece " << k;
      data += out.mid(pos + 4, length);
      pos += 4 + length;
    }
    // The last piece has to end exactly where the output ends, so nothing extra may follow it.
    EXPECT_EQ(pos, out.size());
    EXPECT_EQ(data, record.mid(4));
  }
}

// Compares whole records byte by byte. Each starts with a 2-byte record number and a 2-byte data
// length, both low byte first: 09 08 10 00 is record 0x0809 with 16 bytes of data.
TEST(n_xls_workbook_v97, fixed_globals_records) {
  n_xls_workbook_v97 wb;
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_bof(5); }),
            "09 08 10 00 00 06 05 00 AF 18 CD 07 41 40 00 00 06 01 00 00");
  // The code page set here does not show in the record: B0 04 is 0x04B0 = 1200, the number for
  // UTF-16, whatever the workbook's own page is.
  wb.of_set_codepage(936);
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_codepage(); }), "42 00 02 00 B0 04");
  wb.ii_selected = 1;
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_window1(); }),
            "3D 00 12 00 00 00 00 00 BC 25 72 15 38 00 00 00 00 00 01 00 58 02");
  // The active and first sheet count from 1 here but from 0 in the record, so 2 is written as 01
  // 00. ii_selected is a count and goes out unchanged.
  wb.ii_activesheet = 2;
  wb.ii_firstsheet = 2;
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_window1(); }),
            "3D 00 12 00 00 00 00 00 BC 25 72 15 38 00 01 00 01 00 01 00 58 02");
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_1904(); }), "22 00 02 00 00 00");
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_all_styles(); }),
            "93 02 04 00 00 80 00 FF");
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_eof(); }), "0A 00 00 00");
  // The offset comes first, low byte first (34 12 00 00). The name has a one-byte character count,
  // 05, then 01 for 16-bit characters. The length is 4 + 2 + 1 + 1 + 10 = 18 = 0x12.
  EXPECT_EQ(hex_of(wb,
                   [](n_xls_workbook_v97& w) {
                     w.of_store_boundsheet(rt::utf16le::from_units(u"Data1"), 0x1234);
                   }),
            "85 00 12 00 34 12 00 00 00 00 05 01 44 00 61 00 74 00 61 00 31 00");
  // Unlike the sheet name, a number format has a 2-byte character count: 04 00, then 01 and four
  // 16-bit units. With the format number 164 = A4 00 the data is 2 + 2 + 1 + 8 = 13 = 0x0D bytes.
  EXPECT_EQ(hex_of(wb,
                   [](n_xls_workbook_v97& w) {
                     w.of_store_num_format(rt::utf16le::from_units(u"0.00"), 164);
                   }),
            "1E 04 0D 00 A4 00 04 00 01 30 00 2E 00 30 00 30 00");
}

TEST(n_xls_workbook_v97, palette_record) {
  n_xls_workbook_v97 wb;
  wb.of_set_palette_xl97();
  // Color numbers start at 8, so color 8 is the first entry of the record and shows up directly
  // after the count 38 00.
  EXPECT_EQ(wb.of_set_custom_color(8, 255, 0, 0), 8);
  const std::string hex = hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_palette(); });
  EXPECT_EQ(hex.substr(0, 38), "92 00 E2 00 38 00 FF 00 00 00 FF FF FF");
  // 56 colors of 4 bytes and the 2-byte count make 226 = 0xE2 data bytes, 230 with the header. In
  // hex each byte takes two digits and a blank, less the last blank.
  EXPECT_EQ(hex.size(), 230u * 3 - 1);
  EXPECT_EQ(hex.substr(hex.size() - 11), "33 33 33 00");
}

TEST(n_xls_workbook_v97, font_and_xf_lists_of_a_new_workbook) {
  rt::message_recorder rec;
  n_xls_workbook_v97 wb;
  // The empty name makes the call fail before any file exists, hence no temporary folder. The
  // recorder takes the message it raises.
  wb.of_create(std::string());  // registers the two built-in formats only
  const std::size_t before = globals(wb).size();
  wb.of_store_all_fonts();
  const rt::blob fonts = globals(wb).mid(before);
  // The default font is written five times and the link font once, at 30 bytes each. BIFF has no
  // font index 4, so the five copies are 0 to 3 and 5, and the link font becomes 6.
  EXPECT_EQ(fonts.size(), 5u * 30 + 30);
  EXPECT_EQ(wb.invo_tmp_format->ii_font_index, 0);
  EXPECT_EQ(wb.invo_url_format->ii_font_index, 6);
  const std::size_t xf_start = globals(wb).size();
  wb.of_store_all_num_formats();
  EXPECT_EQ(globals(wb).size(), xf_start);  // no FORMAT record
  wb.of_store_all_xfs();
  // XF indexes run from 0 to 16, the last being the link format, and each record takes 24 bytes
  // with its header. Fonts and number formats are stored before, because those calls set the
  // indexes an XF refers to.
  EXPECT_EQ(globals(wb).size() - xf_start, 17u * 24);
}

TEST(n_xls_workbook_v97, font_and_number_format_numbering) {
  n_xls_workbook_v97 wb;
  auto make = [&](const char* font, const char* num) {
    auto f = wb.of_addformat();
    f->of_set_font(std::string(font));
    if (*num != '\0') f->of_set_num_format(std::string(num));
    f->of_set_border(1);  // differ from the default
    return f;
  };
  // of_create is not called in this test, so the default format has to be registered by hand,
  // ahead of the others.
  wb.invo_tmp_format = std::make_shared<n_xls_format_v97>();
  wb.of_reg_format(wb.invo_tmp_format);
  auto a = make("A", "0.0");
  auto b = make("B", "0.00");
  auto a2 = make("A", "0.0");
  // A different alignment makes this a format of its own, while font and number format are still
  // shared with `a`: 6 and 164.
  a2->of_set_align("left");  // same font, other cell
  auto plain = make("Arial", "");
  auto builtin = make("Arial", "");
  builtin->of_set_num_format(std::int16_t{14});
  // These two number formats differ only in a final blank or underscore. They must stay apart as
  // 166 and 167, though both use font "C" and so share font 8.
  auto blank = make("C", "0.00 ");
  auto underscore = make("C", "0.00_");
  for (const auto& f : {a, b, a2, plain, builtin, blank, underscore}) wb.of_reg_format(f);
  EXPECT_EQ(wb.il_formatindex, 8);
  wb.of_store_all_fonts();
  // New fonts are numbered from 6 in the order their formats were registered: A is 6, B is 7, C is
  // 8. Arial is the default font, so `plain` stays at 0.
  EXPECT_EQ(a->ii_font_index, 6);
  EXPECT_EQ(b->ii_font_index, 7);
  EXPECT_EQ(a2->ii_font_index, 6);
  EXPECT_EQ(plain->ii_font_index, 0);
  EXPECT_EQ(blank->ii_font_index, 8);
  EXPECT_EQ(underscore->ii_font_index, 8);
  wb.of_store_all_num_formats();
  // Formats given as text are numbered from 164 in order of first use, and an equal text reuses
  // its number. A format given by number, like 14, keeps it, and one without any setting stays at
  // 0.
  EXPECT_EQ(a->ii_num_format, 164);
  EXPECT_EQ(b->ii_num_format, 165);
  EXPECT_EQ(a2->ii_num_format, 164);
  EXPECT_EQ(plain->ii_num_format, 0);
  EXPECT_EQ(builtin->ii_num_format, 14);
  EXPECT_EQ(blank->ii_num_format, 166);
  EXPECT_EQ(underscore->ii_num_format, 167);
}

TEST(n_xls_workbook_v97, font_names_differing_in_blank_and_underscore_get_two_records) {
  n_xls_workbook_v97 wb;
  wb.invo_tmp_format = std::make_shared<n_xls_format_v97>();
  wb.of_reg_format(wb.invo_tmp_format);
  auto a = wb.of_addformat();
  a->of_set_font(std::string("Times New Roman"));
  auto b = wb.of_addformat();
  b->of_set_font(std::string("Times_New_Roman"));
  // of_reg_format returns the XF index: the default format took 15, so these get 16 and 17. A
  // lookup that treated blanks and underscores alike would give both fonts one index.
  EXPECT_EQ(wb.of_reg_format(a), 16);
  EXPECT_EQ(wb.of_reg_format(b), 17);
  wb.of_store_all_fonts();
  EXPECT_EQ(a->ii_font_index, 6);
  EXPECT_EQ(b->ii_font_index, 7);
}

TEST(n_xls_workbook_v97, externs_records) {
  n_xls_workbook_v97 wb;
  wb.of_add_worksheet();
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_externs(); }),
            "AE 01 04 00 01 00 01 04 17 00 08 00 01 00 00 00 00 00 00 00");
  EXPECT_EQ(wb.of_get_externs_size(), 20u);
  EXPECT_EQ(wb.of_get_names_size(), 0u);
  wb.of_add_worksheet();
  wb.of_add_worksheet();
  // The entries run from the last sheet to the first: 2, 1, 0. With n sheets, sheet i is therefore
  // entry n - 1 - i, and the name records have to use that entry number. Three entries of 6 bytes
  // and the count make 20 = 0x14.
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_externsheet(); }),
            "17 00 14 00 03 00 00 00 02 00 02 00 00 00 01 00 01 00 00 00 00 00 00 00");
}

TEST(n_xls_workbook_v97, externs_size_counts_continue_headers) {
  // From 1370 sheets on the EXTERNSHEET is longer than one record; the size that places
  // the sheets must be what the writers append.
  for (std::size_t sheets : {1u, 1369u, 1370u, 2745u, 2746u}) {
    n_xls_workbook_v97 wb;
    for (std::size_t i = 0; i < sheets; ++i) ASSERT_NE(wb.of_add_worksheet(), nullptr);
    const std::size_t before = wb.il_datasize;
    wb.of_store_externs();
    EXPECT_EQ(wb.il_datasize - before, wb.of_get_externs_size()) << sheets;
    EXPECT_EQ(globals(wb).size(), wb.of_get_externs_size()) << sheets;
  }
}

TEST(n_xls_workbook_v97, name_records) {
  n_xls_workbook_v97 wb;
  wb.of_add_worksheet();
  wb.of_add_worksheet();
  // Sheet 1 is the second of two, so the record gives it as 02 00, counted from 1, but as entry 00
  // 00 of the reversed EXTERNSHEET. The last row 19 is 13 00 and the last column 4 is 04 00.
  wb.of_sheet(1).of_print_area(0, 0, 19, 4);
  EXPECT_EQ(wb.of_get_names_size(), 31u);
  EXPECT_EQ(hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_names(); }),
            "18 00 1B 00 20 00 00 01 0B 00 02 00 02 00 00 00 00 00 00 06 3B 00 00 00 00 13 00 00 "
            "00 04 00");

  n_xls_workbook_v97 titles;
  titles.of_add_worksheet();
  titles.of_add_worksheet();
  // Repeated rows and columns go into one name, as two areas joined by the closing byte 10. The
  // columns come first, over rows 0 to FFFF, then the rows, over columns 0 to FF. Sheet 0 of two
  // is entry 01 00.
  titles.of_sheet(0).of_repeat_rows(0, 1);
  titles.of_sheet(0).of_repeat_columns(0, 0);
  EXPECT_EQ(titles.of_get_names_size(), 46u);
  EXPECT_EQ(hex_of(titles, [](n_xls_workbook_v97& w) { w.of_store_names(); }),
            "18 00 2A 00 20 00 00 01 1A 00 01 00 01 00 00 00 00 00 00 07 29 17 00 3B 01 00 00 00 "
            "FF FF 00 00 00 00 3B 01 00 00 00 01 00 00 00 FF 00 10");
}

TEST(n_xls_workbook_v97, names_size_matches_the_names_written) {
  // Every combination of print area, repeated rows and repeated columns on two sheets.
  for (int mask = 0; mask < 64; ++mask) {
    n_xls_workbook_v97 wb;
    wb.of_add_worksheet();
    wb.of_add_worksheet();
    for (int s = 0; s < 2; ++s) {
      // Each sheet has three bits of the mask. For mask 10, binary 001010, sheet 0 gets 2 and so
      // repeated rows, and sheet 1 gets 1 and so a print area.
      const int bits = mask >> (3 * s);
      if (bits & 1) wb.of_sheet(s).of_print_area(1, 1, 5, 5);
      if (bits & 2) wb.of_sheet(s).of_repeat_rows(0, 0);
      if (bits & 4) wb.of_sheet(s).of_repeat_columns(1, 2);
    }
    const std::size_t before = globals(wb).size();
    wb.of_store_names();
    // The predicted size has to match for mask 0 too, where no name exists and nothing may be
    // written.
    EXPECT_EQ(globals(wb).size() - before, wb.of_get_names_size()) << mask;
  }
  n_xls_workbook_v97 wb;
  wb.of_add_worksheet();
  wb.of_sheet(0).of_repeat_rows(0, 0);
  std::string hex = hex_of(wb, [](n_xls_workbook_v97& w) { w.of_store_names(); });
  // The last 8 bytes are first row, last row, first column, last column. Rows alone cover columns
  // 0 to 255, and the record ends with the area: no joining byte follows when there is just one.
  EXPECT_EQ(hex.substr(hex.size() - 23), "00 00 00 00 00 00 FF 00");
  n_xls_workbook_v97 cols;
  cols.of_add_worksheet();
  cols.of_sheet(0).of_repeat_columns(1, 2);
  hex = hex_of(cols, [](n_xls_workbook_v97& w) { w.of_store_names(); });
  // Columns alone cover all rows, 0 to 65535, here for columns 1 to 2.
  EXPECT_EQ(hex.substr(hex.size() - 23), "00 00 FF FF 01 00 02 00");
}

}  // namespace
