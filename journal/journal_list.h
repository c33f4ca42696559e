// A journal list sheet: the journal rows of one category grouped by day with day totals
// and a running balance. 查询 narrows the rows to a date range (a filter that stays in
// force across the retrieval of every activation), 导出 saves what is shown as a workbook,
// 增加 opens the category's entry editor, 关闭 closes the sheet. The list never writes.
// Its description (journal_sheets.h) gives its class name, title, definition, widths and
// entry editor.
#pragma once

#include <QPushButton>
#include <optional>
#include <string>

#include "journal/str_rq.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"
#include "sheetkit/sheet.h"

namespace journal {

class journal_list : public rt::window {
 public:
  explicit journal_list(const sheetkit::sheet& sheet);

  void open_event() override;
  // Retrieves again, so rows saved elsewhere show up under the last range.
  void activate_event() override;

  void cb_1_clicked();  // 查询
  void cb_2_clicked();  // 导出
  void cb_3_clicked();  // 关闭
  void cb_4_clicked();  // 增加

  // The filter text of a range.
  static std::string range_filter(const str_rq& range);

  QPushButton* cb_4;
  QPushButton* cb_1;
  QPushButton* cb_2;
  QPushButton* cb_3;
  rt::report_view* dw_1;
  // The range last chosen on this sheet.
  std::optional<str_rq> str_tjrq;

 private:
  const sheetkit::sheet& sheet_;
};

}  // namespace journal
