// Inside of report_control, shared by its source files: the definition (report_control.cpp),
// rows and buffers with the values they take (_rows, by value_rule.h), computed fields,
// aggregates and groups (_compute), the edit cycle (_edit), what objects show (_display),
// properties (_describe), retrieval and update (_sql, its statements built by
// sql_statement.h). Not part of the interface.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/report/report_control.h"
#include "runtime/report/report_expression.h"
#include "runtime/report/report_row.h"
#include "runtime/report/value_rule.h"
#include "runtime/result_codes.h"

namespace rt {

// A changed cell of a row: its column and, for a row that was read, its value as read, as it
// was packed (report_row::packed_cell), or that the retrieve could not read it. The changed
// cells of one row are chained, latest first; a column is in its row's chain once.
struct edited_cell {
  std::uint64_t original_slot = 0;
  std::uint32_t next = 0;  // 1 + index of the row's next changed cell, 0 at the end
  std::uint16_t column = 0;
  unsigned char original_kind = 0;
  bool original_unread = false;  // the retrieve could not read the value it replaced
};

// A cell of a read row that the engine could not read (written by another program): it is
// held as null, and Update never writes it back.
// A new or changed row that Update writes, with the columns its statement writes.
struct row_write {
  report_row* row;
  std::vector<std::size_t> columns;
};

struct unread_cell {
  const report_row* row = nullptr;
  int column = -1;
  std::string text;  // as the database holds it
};

struct compute_field {
  std::string name;
  int object = -1;
  std::unique_ptr<report_expression> expr;
};

struct sort_key {
  int column = -1;
  bool descending = false;
};

// Groups of one level over the shown rows.
struct group_index {
  std::vector<std::int32_t> group_of_row;  // per row (0-based), the group number
  std::vector<std::int32_t> next_change;  // per row, the first group start at or after it (1-based)
  std::int32_t groups = 0;
};

struct aggregate_cache {
  std::uint64_t version = ~0ull;
  bool busy = false;
  std::vector<report_value> values;  // per group (level > 0), per row (cumulative) or one
  // A cumulative sum whose every value is a decimal (sums of money) keeps them here instead,
  // 16 bytes a row rather than 40; `values` is then empty.
  std::vector<decimal> decimals;
  bool compact = false;
};

struct report_control::impl : expression_context {
  report_control* self = nullptr;
  std::unique_ptr<report_definition> def;
  std::string error;
  std::vector<compute_field> computes;
  std::map<std::string, std::unique_ptr<report_control>> children;  // by column name

  transaction* trans = nullptr;

  // Every row of the three buffers lives in `arena`. The changed cells of rows marked edited
  // are in `edit_cells`, each row's chain starting at `edit_heads[seq - seq_base]` (a row's
  // number counts from seq_base, the first number after the rows were last dropped): a
  // change costs a slot, not a node, and keeps aside only the value it replaced.
  row_arena arena;
  std::vector<row_ptr> primary;
  std::vector<row_ptr> filtered;
  std::vector<row_ptr> deleted;
  std::vector<std::uint32_t> edit_heads;
  std::deque<edited_cell> edit_cells;  // grows without moving what it holds
  std::uint32_t seq_base = 1;
  // Per read row, the columns the retrieve could not read (see unread_cell).
  std::unordered_map<const report_row*, std::vector<int>> unread;
  std::uint32_t next_seq = 1;

  std::string filter_text;
  std::unique_ptr<report_expression> filter;
  std::vector<sort_key> sort;
  std::string sort_text;

  std::int32_t current_row = 0;
  std::int32_t top_row = 0;
  std::string current_column;
  std::optional<std::string> edit_text;
  std::string refusal;  // why the latest value was refused (see report_control::refusal)
  bool in_itemchanged = false;

  // Aggregates and groups are recomputed when `version` moves on.
  std::uint64_t version = 1;
  std::uint64_t groups_version = 0;
  // Moves on with every load of a definition and every Modify (report_control::layout_version).
  std::uint64_t layout_version = 1;
  std::vector<group_index> group_levels;
  std::unordered_map<const expr_node*, aggregate_cache> aggregates;
  std::unordered_map<std::string, std::unique_ptr<report_expression>> property_exprs;
  // What object_property gave for "object\x01property", while layout_version is
  // property_cache_version (report_control::property); `property_key` is the key being built.
  std::unordered_map<std::string, std::optional<std::string>> property_cache;
  std::uint64_t property_cache_version = 0;
  std::string property_key;

  // Rows the expressions read (the primary buffer, or a filter's candidates).
  std::vector<row_ptr>* rows = &primary;

  // --- expression_context ---
  report_value column_value(std::int32_t row, int column) override;
  report_value compute_value(std::int32_t row, int compute) override;
  report_value aggregate_value(const expr_node& node, std::int32_t row) override;
  report_value lookup_display(std::int32_t row, int column) override;
  std::int32_t row_height(std::int32_t row) override;
  std::int32_t current_row_number() override { return current_row; }

  // --- definition (report_control.cpp) ---
  void changed();  // values or rows changed: aggregates stale, view notified
  int load(std::unique_ptr<report_definition> d, std::string_view source);
  expression_resolver resolver() const;
  int compute_index(std::string_view name) const;

  // --- rows and buffers (report_control_rows.cpp) ---
  report_row* row_at(std::int32_t row) const;
  // The row at `row_address` with number `seq` in the primary or filter buffer, wherever it is
  // now (tried first at shown row `hint`); null when it is gone. The address is compared,
  // never read.
  report_row* find_row(const report_row* row_address, std::uint32_t seq, std::int32_t hint) const;
  const std::vector<row_ptr>& buffer(report_buffer b) const;
  // A row of nulls with room for `text_bytes` bytes of long texts.
  row_ptr new_row(std::size_t text_bytes = 0);
  // Drops every row of every buffer (and the memory they lived in).
  void drop_rows();
  // The changed cell of column c of `r`; null when that column did not change.
  const edited_cell* changed_cell(const report_row& r, std::size_t c) const;
  // The value of column c of `r` as read (its value now when it did not change).
  report_value original_value(const report_row& r, std::size_t c) const;
  // Forgets every changed cell (the rows' edited marks are the caller's).
  void clear_edits();
  int set_value(report_row& r, int column, report_value v);
  int apply_filter();
  int apply_sort();
  void clamp_current();

  // `v` (or a typed text) as column `column` keeps it, or why it cannot (value_rule.h).
  accepted_value convert(const report_value& v, int column) const;
  accepted_value from_text(std::string_view text, int column) const;

  // --- computed fields, aggregates and groups (report_control_compute.cpp) ---
  void ensure_groups();
  void compute_aggregate(const expr_node& node, aggregate_cache& cache);

  // --- display (report_control_display.cpp) ---
  std::string lookup_text(std::int32_t row, int column);

  // --- properties (report_control_describe.cpp) ---
  std::string describe(std::string_view request);
  std::string describe_report(std::string_view prop);
  std::string describe_object(const report_object* obj, int column, std::string_view prop);
  std::optional<std::string> object_property(const report_object* obj, int column,
                                             std::string_view prop) const;
  std::string evaluate_property(const std::string& object, std::string_view prop,
                                const std::string& value, std::int32_t row);
  std::string modify(std::string_view modifier);
  std::string modify_one(const std::string& target, const std::string& value);
  std::string coltype_of(const report_object& obj) const;
  // Compiled once per text (evaluation requests and property expressions); null when the
  // text does not compile.
  const report_expression* cached_expression(const std::string& text);
  void drop_expression_cache();

  // --- database (report_control_sql.cpp) ---
  // `note` receives the message about cells that could not be read, if any.
  std::int32_t retrieve(const std::vector<report_value>& args, std::string& note);
  int update(bool resetflags);
  void retrieve_children();
  // A row by its key values ("编号 “17”"), or by its number where the report has no key.
  std::string row_key_text(const report_row& r, std::int32_t number) const;
  // Column `column` of read row `r` could not be read.
  bool unread_at(const report_row& r, int column) const;
  // The number of `r` among the shown rows, 0 when it is not shown.
  std::int32_t shown_number(const report_row& r) const;
  // A row for the operator: "第2行" when shown, else by its key.
  std::string row_label(const report_row& r) const;
  // Every value Update would write is one its column keeps and every row it must find has
  // a key that was read; else false with `error` naming row, column and reason.
  bool writable(const std::vector<int>& keys, const std::vector<row_write>& writes);
  // A failed statement for row `r` in words for the operator: a key taken names it
  // ("编号 “1001” 已存在"), a database held by another program says so, anything else is the
  // driver's text.
  std::string failure_text(const report_row& r) const;
  // The one message a retrieve gives about the cells it could not read.
  std::string not_read_text(const std::vector<unread_cell>& cells) const;
};

// The first computed field that reaches itself through other computed fields; null when none
// does (evaluating such a field would never end).
std::optional<int> compute_cycle(const std::vector<compute_field>& computes);

// A display object's default property values (font 宋体 10 pt, window-text colour...).
const char* default_property(std::string_view kind, std::string_view prop);

}  // namespace rt
