// The two file versions side by side: the same calls through the abstract workbook and
// worksheet, as the export makes them for a journal list, give a BIFF5 file (stream
// "Book") and a BIFF8 file (stream "Workbook") in which xlrd reads the same cells, merges,
// widths and heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/text/codepage.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"

namespace fs = std::filesystem;

namespace {

std::string cp936(const char* utf8) { return rt::utf8_to_codepage(utf8, 936); }

// A journal list as the export writes it: a merged title, headings, dated rows with
// amounts, a day total, column widths and row heights, frozen headings.
void write_journal(n_xls_workbook& book, const fs::path& path) {
  ASSERT_EQ(book.of_create(path.string()), 1);
  n_xls_worksheet* s = book.of_add_worksheet(cp936("现金日记账"));
  ASSERT_NE(s, nullptr);
  auto title = book.of_add_format();
  title->of_set_bold(true);
  title->of_set_align("center");
  auto head = book.of_add_format();
  head->of_set_border(1);
  auto day = book.of_add_format();
  day->of_set_num_format(std::string("yyyy-mm-dd"));
  auto money = book.of_add_format();
  money->of_set_num_format(std::string("#,##0.00"));

  s->of_merge_write(0, 0, 0, 4, cp936("现金日记账"), title);
  const char* headings[] = {"日期", "摘要", "借方金额", "贷方金额", "余额"};
  for (std::uint16_t c = 0; c < 5; ++c) s->of_write(1, c, cp936(headings[c]), head);
  double balance = 1000.0;
  for (std::uint16_t r = 0; r < 6; ++r) {
    const std::uint16_t row = static_cast<std::uint16_t>(r + 2);
    s->of_write(row, 0, xls_date{std::chrono::year{2024} / 3 / (r + 1)}, day);
    s->of_write(row, 1, cp936(r % 2 ? "收到货款" : "支付运费\r\n备注"));
    const double debit = r % 2 ? 250.5 * r : 0.0;
    const double credit = r % 2 ? 0.0 : 80.25 + r;
    s->of_write(row, 2, debit, money);
    s->of_write(row, 3, credit, money);
    balance += debit - credit;
    s->of_write(row, 4, balance, money);
  }
  s->of_merge_write(8, 0, 8, 1, cp936("本日合计"), head);
  s->of_write(8, 4, balance, money);
  s->of_write(9, 0);
  s->of_set_column_width(0, 12.0);
  s->of_set_column_width(1, 29.5625);
  s->of_set_column(2, 4, 14.0, nullptr, false);
  s->of_set_row_height(0, 24.0);
  s->of_set_row_height(1, 15.75);
  s->of_freeze_panes(2, 0, 2, 0);
  ASSERT_EQ(book.of_close(), 1);
}

// The reader's facts about cells, merges, columns and rows, in a stable order.
std::vector<std::string> sheet_facts(const fs::path& path) {
  const auto r = reader_check::xls_read_lines(path);
  EXPECT_TRUE(r.ok()) << r.errors;
  std::vector<std::string> out;
  for (const auto& line : reader_check::lines_of(r.output)) {
    for (const char* kind :
         {"\"kind\": \"cell\"", "\"kind\": \"merged\"", "\"kind\": \"col\"", "\"kind\": \"row\""}) {
      if (line.find(kind) != std::string::npos) out.push_back(line);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(n_xls_worksheet_v5_versions, JournalReadsTheSameInBothVersions) {
  rt::set_ansi_codepage(936);
  rt::message_recorder messages;
  test_support::temp_folder dir("worksheet_v5_versions");
  const fs::path old_file = dir / "journal5.xls";
  const fs::path new_file = dir / "journal8.xls";
  {
    n_xls_workbook_v5 book;
    write_journal(book, old_file);
  }
  {
    n_xls_workbook_v97 book;
    write_journal(book, new_file);
  }
  EXPECT_TRUE(messages.messages().empty());

  const auto old_streams = reader_check::ole_dump(old_file);
  ASSERT_TRUE(old_streams.ok()) << old_streams.errors;
  EXPECT_NE(old_streams.output.find("\"Book\""), std::string::npos) << old_streams.output;
  EXPECT_EQ(old_streams.output.find("\"Workbook\""), std::string::npos) << old_streams.output;

  const auto old_facts = sheet_facts(old_file);
  const auto new_facts = sheet_facts(new_file);
  EXPECT_EQ(old_facts.size(), 6u * 5u + 5u + 5u + 2u + 1u + 1u + 2u + 5u + 2u) << "facts";
  EXPECT_EQ(old_facts, new_facts);
  const std::string total = "\"value\": \"本日合计\"";
  EXPECT_TRUE(std::any_of(old_facts.begin(), old_facts.end(), [&](const std::string& l) {
    return l.find(total) != std::string::npos;
  }));
  EXPECT_TRUE(reader_check::ssconvert_check(old_file).ok());
}

}  // namespace
