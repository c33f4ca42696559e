// The report control: one report definition shown with its rows. It retrieves through a
// transaction object, keeps primary, filter and delete buffers with row and column states,
// computes computed fields and aggregates (once per change of rows, filter or sort), writes
// pending changes back, and answers property strings (Describe/Modify/Evaluate). The view
// (runtime/ui) draws and edits through it; the export reads it through an adapter.
// Rows and columns are numbered from 1. Text is UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/report/decimal.h"
#include "runtime/report/report_definition.h"
#include "runtime/report/report_value.h"

namespace rt {

class transaction;

// The folder of the definition files "<name>.rpt": a setting, by default the environment
// variable CASHBOOK_REPORT_DIR, else data/reports of the source tree.
std::string report_directory();
void set_report_directory(std::string dir);

enum class report_buffer { primary, filter, deleted };
enum class row_status { not_modified, data_modified, new_row, new_modified };

class report_control {
 public:
  report_control();
  virtual ~report_control();
  report_control(const report_control&) = delete;
  report_control& operator=(const report_control&) = delete;

  // --- Definition ---------------------------------------------------------------------
  // Loads "<report_directory()>/<name>.rpt" (the control's DataObject). 1, or -1 with
  // last_error() naming file and line; on failure the control keeps what it had.
  int set_definition(std::string_view name);
  // Loads a definition from text; `source` names it in errors.
  int set_definition_text(std::string_view text, std::string_view source);
  const std::string& last_error() const;
  // A definition is loaded.
  bool valid() const;
  const report_definition& definition() const;
  // 1-based column number of a result column, 0 when absent.
  int column_number(std::string_view column) const;

  // --- Data ---------------------------------------------------------------------------
  // Later retrievals and updates go through `trans`; drop-down child reports are
  // retrieved through it at once.
  int SetTransObject(transaction& trans);
  // Replaces every row by the query's rows (arguments in declared order, surplus
  // ignored), drops every pending change, re-applies the kept filter and sort. Row count,
  // or -1 on failure (rows then empty). A value the engine cannot read (written by another
  // program) is held as null, and one message (rt::show_message, title "提示") names the rows
  // by their key and the columns; Update never writes such a cell back.
  std::int32_t Retrieve(const std::vector<report_value>& args = {});
  // Drops every row and pending change.
  int Reset();

  // Keeps a filter expression (empty: none). -1 when it does not parse.
  int SetFilter(std::string_view expression);
  // Moves rows between primary and filter buffer by the kept filter; recomputes.
  int Filter();
  // Sort keys: "日期 A, 当日序号 D" (A ascending, D descending). -1 on an unknown column.
  int SetSort(std::string_view keys);
  int Sort();

  std::int32_t RowCount() const;
  std::int32_t FilteredCount() const;
  std::int32_t DeletedCount() const;
  // Rows of primary and filter buffers that are new or changed, plus deletions.
  std::int32_t ModifiedCount() const;

  std::int32_t GetRow() const;
  int SetRow(std::int32_t row);
  // ScrollToRow, SetFocus and AcceptText are virtual: the view (runtime/ui) scrolls, takes the
  // focus and accepts its editor's text in them, whichever type the caller holds.
  virtual int ScrollToRow(std::int32_t row);
  std::int32_t scroll_row() const;
  virtual int SetFocus();
  // row 0 selects or deselects every row.
  int SelectRow(std::int32_t row, bool select);
  bool IsSelected(std::int32_t row) const;

  // Inserts a row with the definition's initial values before `before` (0 appends).
  // Returns its number, -1 on failure.
  std::int32_t InsertRow(std::int32_t before);
  // Moves a row to the delete buffer (0: the current row). 1 or -1.
  int DeleteRow(std::int32_t row);

  // Values of columns (by name or number) and computed fields (by name) in shown rows;
  // null for null, an unknown name, a row out of range or a value of another kind
  // (GetItemString gives the text of any value).
  report_value GetItem(std::int32_t row, std::string_view name) const;
  report_value GetItem(std::int32_t row, int column) const;
  report_value GetItem(report_buffer buffer, std::int32_t row, int column, bool original) const;
  std::optional<std::string> GetItemString(std::int32_t row, std::string_view name) const;
  std::optional<double> GetItemNumber(std::int32_t row, std::string_view name) const;
  std::optional<decimal> GetItemDecimal(std::int32_t row, std::string_view name) const;
  std::optional<date_value> GetItemDate(std::int32_t row, std::string_view name) const;
  std::optional<datetime_value> GetItemDateTime(std::int32_t row, std::string_view name) const;
  std::optional<time_value> GetItemTime(std::int32_t row, std::string_view name) const;

  // Sets a column and marks the row changed; no new filtering. The value is converted to
  // the column's type; -1 when the column does not take it: only a value the database gives
  // back unchanged is taken (value_rule.h: char(n) bytes, no NUL, 15 digits of a decimal,
  // 32-bit long, real dates).
  int SetItem(std::int32_t row, std::string_view column, const report_value& value);
  // A value as typed ("12.50", "2011-04-01"), converted as above. Empty text is null,
  // except in a char column, where it stays an empty string (the edit's text as it stands).
  int SetItemText(std::int32_t row, std::string_view column, std::string_view text);

  row_status GetItemStatus(std::int32_t row, int column, report_buffer buffer) const;

  // Writes deletions, inserts and changed updatable columns of every buffer in one pass
  // with bound values, without COMMIT. With `accept` the pending edit is accepted first;
  // with `resetflags` the pending states are cleared on success (else call ResetUpdate
  // after COMMIT). 1, or -1 with rows, values and states exactly as before and last_error()
  // saying why for the operator: "编号 “1001” 已存在" for a key taken, kDatabaseBusyText for a
  // database held by another program, "第2行 借方金额: 超出范围（…）" for a value its column
  // cannot keep, else the driver's text.
  int Update(bool accept = true, bool resetflags = true);
  // Clears every pending state: deletions forgotten, rows unchanged, originals = current.
  int ResetUpdate();

  // --- Editing (the view's edit cycle) ------------------------------------------------
  int SetColumn(std::string_view column);
  std::string GetColumnName() const;
  // The text being typed into the current row and column.
  int SetText(std::string_view text);
  std::string GetText() const;
  // Validates the typed text, raises itemchanged and stores it in the row it was typed for,
  // wherever the handler moved that row (insert, delete, filter, sort). 1, or -1 when refused,
  // or when the handler removed the row (the text is dropped; refusal() says so).
  virtual int AcceptText();
  // Drops the text being typed, if any: the cell keeps its value and nothing is raised.
  void discard_text();
  // Why the latest SetItem, SetItemText or AcceptText refused its value, in words for the
  // operator ("不是有效的数字", "最多 50 个字节", "日期不正确", "超出范围（-2147483648 至
  // 2147483647）", "最多 15 位有效数字", "含有不能保存的字符", "该行已不存在，输入的内容未保存");
  // empty when it was taken or when the itemchanged handler refused it (the handler says why).
  const std::string& refusal() const;
  // Tab order > 0 and not protected.
  bool editable(std::string_view column) const;

  // --- Properties ---------------------------------------------------------------------
  // "Report.Syntax", "Report.Objects", "obj.x", "#1.Name", "evaluate('expr', 3)"...
  // Replies: the value; "!" unknown property; "?" no value; "\"default<TAB>expr\"".
  std::string Describe(std::string_view request);
  // "obj.prop=value obj2.prop='value'": "" on success, else an error text.
  std::string Modify(std::string_view modifier);
  // The value of an expression for a row as text; null for null or an error.
  std::optional<std::string> Evaluate(std::string_view expression, std::int32_t row);
  // First row at or after `row` at which the group of `level` changes; 0 when none.
  std::int32_t FindGroupChange(std::int32_t row, int level);

  // --- For drawing ----------------------------------------------------------------------
  // A property's effective text (defaults filled in, an expression evaluated for `row`).
  std::string property(std::string_view object, std::string_view prop, std::int32_t row = 1);
  // What an object shows in a row: a text's text, a column or computed field formatted
  // with its display format and edit style (code table and drop-down display values,
  // password mask). Rows of a trailer band pass the group's last row.
  std::string display_text(std::int32_t row, std::string_view object);
  // Code table of a column: (display value, data value) pairs.
  std::vector<std::pair<std::string, std::string>> code_table(std::string_view column) const;
  // The drop-down child report of a column, null when it has none.
  report_control* child_report(std::string_view column);
  // Height of a detail row in report units.
  int row_height() const;
  // Moves on with every load of a definition and every Modify, the changes that can move or
  // resize what is drawn: what a view lays out from the properties holds until it moves on.
  std::uint64_t layout_version() const;

  // --- Events -------------------------------------------------------------------------
  // itemchanged(row, column, typed text) -> 0 accept, 1 refuse, 2 refuse but let focus go.
  std::function<int(std::int32_t, const std::string&, const std::string&)> on_itemchanged;
  // clicked(x, y, row, object name); row 0 outside the rows.
  std::function<void(int, int, std::int32_t, const std::string&)> on_clicked;
  // rowfocuschanged(current row): SetRow or ScrollToRow (also the view's clicks and arrow
  // keys) made another row current.
  std::function<void(std::int32_t)> on_rowfocuschanged;
  // Rows, values or properties changed: the view redraws.
  std::function<void()> on_changed;
  // The view reports a click: raises clicked, then the clicked row becomes current.
  void click(int x, int y, std::int32_t row, std::string_view object);

 private:
  struct impl;
  std::unique_ptr<impl> d_;
};

}  // namespace rt
