// Characters beyond code page 936 end to end: journal rows holding rare Chinese characters,
// characters beyond the BMP, emoji, Hangul and the euro sign exported through the real report
// engine, the layout and both writers, and read back with xlrd and ssconvert. BIFF8 keeps
// every character; BIFF5 keeps every character of code page 936 and writes one "?" for each
// other one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/engine/reportcontrol_engine.h"
#include "export/n_dwr_service_parm.h"
#include "export/test_support/sheet_dump.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "runtime/report/report_control.h"
#include "runtime/text/codepage.h"
#include "test_support/temp_database.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"

namespace {

namespace fs = std::filesystem;
using export_test_support::sheet_dump;

// The first sheet as ssconvert reads it: its name and its CSV rows.
struct ssconvert_sheet {
  bool ok = false;
  std::string errors;
  std::string name;
  std::vector<std::vector<std::string>> rows;

  std::string at(std::size_t row, std::size_t col) const {
    return row < rows.size() && col < rows[row].size() ? rows[row][col] : std::string();
  }
};

std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// One CSV file per sheet, named after the sheet.
ssconvert_sheet read_ssconvert(const fs::path& workbook) {
  ssconvert_sheet sheet;
  test_support::temp_folder out("ssconvert_sheets");
  const reader_check::result r =
      reader_check::run("HOME=" + reader_check::quoted(out.path().string()) +
                        " ssconvert -S --export-type=Gnumeric_stf:stf_csv " +
                        reader_check::quoted(workbook.string()) + " " +
                        reader_check::quoted((out / "sheet.%s.csv").string()));
  sheet.errors = r.errors;
  for (const auto& entry : fs::directory_iterator(out.path())) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("sheet.", 0) != 0) continue;
    sheet.name = file.substr(6, file.size() - 6 - 4);
    for (const std::string& line : reader_check::lines_of(reader_check::read_file(entry.path())))
      sheet.rows.push_back(csv_fields(line));
  }
  sheet.ok = r.ok() && r.errors.empty() && !sheet.name.empty();
  return sheet;
}

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// One cash row per export; a header text, the memo in the detail band and a day trailer
// text, the header text also naming its font. HEADER, FONT and TRAILER are replaced.
const std::string kDefinition = R"def(report(name=dw_unicode processing=0 units=0)
query(table=收入支出明细表 where="类别 = '现金'" sort="日期 A, 当日序号 A")
result(name=编号 type=decimal(0) key=yes identity=yes)
result(name=日期 type=date)
result(name=当日序号 type=long)
result(name=摘要 type=char(20000))
header(height=80)
detail(height=80)
summary(height=0)
footer(height=0)
group(level=1 header.height=0 trailer.height=80 by=(日期))
text(name=title band=header x=9 y=8 width=600 height=64 text=HEADER font.face=FONT)
column(name=摘要 band=detail x=9 y=8 width=600 height=64)
text(name=total band=trailer.1 x=9 y=8 width=600 height=64 text=TRAILER)
)def";

std::string definition(const std::string& header, const std::string& font,
                       const std::string& trailer) {
  std::string text = kDefinition;
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"HEADER", header},
                                   {"FONT", font},
                                   {"TRAILER", trailer}}) {
    text.replace(text.find(key), key.size(), value);
  }
  return text;
}

class uf_save_dw_as_xls_unicode_test : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(db.open("uni"), ""); }

  // Stores `memo` as the one cash row, exports the definition in `version` with the sheet
  // name `sheet_name` (UTF-8) and returns the file.
  fs::path export_memo(const std::string& memo, const std::string& def, const char* version,
                       const std::string& sheet_name, const std::string& file_name) {
    EXPECT_EQ(db.journal("2024-03-01", 1, memo.c_str(), "10.00", "0", "现金"), "");
    EXPECT_EQ(tr.commit(), 0) << tr.SQLErrText;
    EXPECT_EQ(control.set_definition_text(def, "dw_unicode"), 1) << control.last_error();
    control.SetTransObject(tr);
    EXPECT_EQ(control.Retrieve(), 1) << control.last_error();
    n_dwr_service_parm parm;
    parm.is_version = version;
    parm.is_sheet_name = rt::utf8_to_codepage(sheet_name);
    reportcontrol_engine report(&control);
    const fs::path file = dir / file_name;
    EXPECT_EQ(uf_save_dw_as_xls_parm(&report, file.string(), &parm), 1);
    for (const auto& message : messages.messages()) {
      ADD_FAILURE() << message.title << ": " << message.text;
    }
    messages.clear();
    EXPECT_EQ(tr.execute("DELETE FROM 收入支出明细表", {}), 0) << tr.SQLErrText;
    EXPECT_EQ(tr.commit(), 0) << tr.SQLErrText;
    return file;
  }

  test_support::temp_database db;
  const fs::path& dir = db.dir;
  rt::transaction& tr = db.tr;
  rt::report_control control;
  rt::message_recorder messages;
};

struct text_case {
  const char* name;
  std::string text;   // as the database holds it
  std::string biff5;  // as BIFF5 keeps it: one "?" per character code page 936 lacks
  // Code page 936 writes the euro sign as the byte 80, which xlrd's codec (Python's GBK)
  // refuses, so xlrd reads no BIFF5 workbook holding it; ssconvert reads it.
  bool xlrd_reads_biff5 = true;
};

const std::vector<text_case> kTexts = {
    {"rare Chinese character in the BMP (U+4DAE)", "刘䶮", "刘?"},
    {"character beyond the BMP (U+2003E)", "王𠀾", "王?"},
    {"emoji", "好😀", "好?"},
    {"Hangul", "한국어", "???"},
    {"euro sign", "€100", "€100", false},
    {"plain ASCII", "Cash", "Cash"},
    {"common Chinese", "现金日记账", "现金日记账"},
    {"all but the euro sign", "刘䶮王𠀾😀한A现金", "刘?王???A现金"},
};

TEST_F(uf_save_dw_as_xls_unicode_test, EveryCharacterReachesBiff8AndBiff5KeepsCodePage936) {
  int n = 0;
  for (const auto& c : kTexts) {
    for (const char* version : {"97", "5"}) {
      SCOPED_TRACE(std::string(c.name) + ", version " + version);
      const bool biff8 = version == std::string("97");
      const std::string header = "表头" + c.text;
      const std::string trailer = "合计" + c.text;
      const fs::path file = export_memo(c.text, definition(header, c.text, trailer), version,
                                        c.text, "u" + std::to_string(n++) + ".xls");
      const std::string& expected = biff8 ? c.text : c.biff5;
      const std::string rows[] = {"表头" + expected, expected, "合计" + expected};
      if (biff8 || c.xlrd_reads_biff5) {
        const sheet_dump sheet = export_test_support::read_sheet(file);
        ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
        EXPECT_EQ(sheet.biff_version, biff8 ? 80 : 50);
        EXPECT_EQ(sheet.sheet_name, expected);
        for (int row = 0; row < 3; ++row) {
          const auto* cell = sheet.at(row, 0);
          ASSERT_TRUE(cell) << row;
          EXPECT_EQ(cell->type, "text") << row;
          EXPECT_EQ(cell->value, rows[row]) << row;
        }
        EXPECT_EQ(sheet.at(0, 0)->font, expected);
        EXPECT_EQ(sheet.last_row(), 2);
      }

      const ssconvert_sheet converted = read_ssconvert(file);
      ASSERT_TRUE(converted.ok) << converted.errors;
      EXPECT_EQ(converted.name, expected);
      for (int row = 0; row < 3; ++row) EXPECT_EQ(converted.at(row, 0), rows[row]) << row;
    }
  }
}

// Bytes of the first SST record's data and of the CONTINUE record after it, and the first
// code unit the CONTINUE carries (after its option byte).
struct sst_split {
  std::size_t sst_length = 0;
  std::size_t continue_length = 0;
  char16_t first_unit = 0;
};

sst_split split_of(const fs::path& workbook, const fs::path& stream_copy) {
  sst_split split;
  EXPECT_TRUE(reader_check::ole_dump(workbook, "Workbook", stream_copy).ok());
  const std::string data = reader_check::read_file(stream_copy);
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(data[at]) |
                                    static_cast<unsigned char>(data[at + 1]) << 8);
  };
  for (std::size_t at = 0; at + 4 <= data.size(); at += 4 + u16(at + 2)) {
    if (u16(at) != 0x00FC) continue;
    split.sst_length = u16(at + 2);
    const std::size_t next = at + 4 + split.sst_length;
    if (next + 7 <= data.size() && u16(next) == 0x003C) {
      split.continue_length = u16(next + 2);
      split.first_unit = static_cast<char16_t>(u16(next + 5));
    }
    break;
  }
  return split;
}

// A memo of emoji longer than one SST record: with no prefix and with a one-character prefix
// the record's end falls once between two pairs and once where a cut would split a pair; the
// writer then ends the record two bytes early. Both read back whole; BIFF5 keeps the first 255
// characters, each emoji one "?".
TEST_F(uf_save_dw_as_xls_unicode_test, TextAcrossTheSstContinueBoundaryKeepsItsSurrogatePairs) {
  const std::string emoji = "😀";
  std::vector<std::size_t> sst_lengths;
  int n = 0;
  for (const std::string prefix : {"", "A"}) {
    SCOPED_TRACE("prefix '" + prefix + "'");
    const std::string memo = prefix + repeat(emoji, 2500);
    const std::string def = definition("表头", "宋体", "合计");
    const fs::path file =
        export_memo(memo, def, "97", "Sheet1", "l" + std::to_string(n++) + ".xls");
    const sheet_dump sheet = export_test_support::read_sheet(file);
    ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
    ASSERT_TRUE(sheet.at(1, 0));
    // Compared whole, reported by length: the texts are long.
    EXPECT_TRUE(sheet.at(1, 0)->value == memo) << sheet.at(1, 0)->value.size();
    const ssconvert_sheet converted = read_ssconvert(file);
    ASSERT_TRUE(converted.ok) << converted.errors;
    EXPECT_TRUE(converted.at(1, 0) == memo) << converted.at(1, 0).size();

    const sst_split split = split_of(file, dir / ("stream" + std::to_string(n)));
    ASSERT_GT(split.continue_length, 0u);
    EXPECT_EQ(split.first_unit, 0xD83D);  // the CONTINUE opens with a whole pair
    sst_lengths.push_back(split.sst_length);

    const fs::path old = export_memo(memo, def, "5", "Sheet1", "l" + std::to_string(n++) + ".xls");
    const sheet_dump biff5 = export_test_support::read_sheet(old);
    ASSERT_TRUE(biff5.read_ok) << biff5.reader_errors;
    ASSERT_TRUE(biff5.at(1, 0));
    EXPECT_TRUE(biff5.at(1, 0)->value == prefix + std::string(255 - prefix.size(), '?'))
        << biff5.at(1, 0)->value;
  }
  ASSERT_EQ(sst_lengths.size(), 2u);
  EXPECT_EQ(std::max(sst_lengths[0], sst_lengths[1]) - std::min(sst_lengths[0], sst_lengths[1]),
            2u);
}

// BIFF5 cuts a label at 255 bytes of code page 936, between whole characters: "?" counts one
// byte, a Chinese character two.
TEST_F(uf_save_dw_as_xls_unicode_test, Biff5LabelIsCutBetweenWholeCharactersOfCodePage936) {
  struct cut_case {
    const char* name;
    std::string memo;
    std::string kept;
  };
  const std::vector<cut_case> cases = {
      // 2 + 84 * 3 = 254 bytes; the next 中 would end at byte 256.
      {"two-byte character at the limit", "ab" + repeat("中😀", 100), "ab" + repeat("中?", 84)},
      // 1 + 84 * 3 + 2 = 255 bytes exactly.
      {"limit reached exactly", "a" + repeat("中😀", 100), "a" + repeat("中?", 84) + "中"},
      {"each character beyond 936 one byte", repeat("𠀾", 300), std::string(255, '?')},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = export_memo(c.memo, definition("表头", "宋体", "合计"), "5", "Sheet1",
                                      "c" + std::to_string(n++) + ".xls");
    const sheet_dump sheet = export_test_support::read_sheet(file);
    ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
    ASSERT_TRUE(sheet.at(1, 0));
    EXPECT_EQ(sheet.at(1, 0)->value, c.kept);
    const ssconvert_sheet converted = read_ssconvert(file);
    ASSERT_TRUE(converted.ok) << converted.errors;
    EXPECT_EQ(converted.at(1, 0), c.kept);
  }
}

}  // namespace
