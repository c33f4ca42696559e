// The report control's rows and buffers: the primary, filter and delete buffers, the current
// row and selection, insert and delete, item reads and writes with their row states, and
// filter and sort. A filter restores the retrieval order of the rows it moves back; a sort
// reads its first key once per row.
#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "runtime/report/report_control_impl.h"

namespace rt {

// --- rows --------------------------------------------------------------------------------

report_row* report_control::impl::row_at(std::int32_t row) const {
  // Row numbers start at 1, and they index whatever list `rows` points to at the moment:
  // apply_filter aims it at its candidate list while the filter is evaluated, then back at the
  // primary buffer.
  if (row < 1 || row > static_cast<std::int32_t>(rows->size())) return nullptr;
  return (*rows)[static_cast<std::size_t>(row - 1)];
}

// The given address is compared but not read, so it may outlive its row; the number tells a later
// row placed at the same address from the one meant. The hint saves the scan when the row has not
// moved. Deleted rows are not searched and give null.
report_row* report_control::impl::find_row(const report_row* row_address, std::uint32_t seq,
                                           std::int32_t hint) const {
  auto same = [&](const report_row* r) { return r == row_address && r->seq == seq; };
  if (report_row* r = row_at(hint); r && same(r)) return r;
  for (const auto* b : {&primary, &filtered}) {
    for (report_row* r : *b) {
      if (same(r)) return r;
    }
  }
  return nullptr;
}

const std::vector<row_ptr>& report_control::impl::buffer(report_buffer b) const {
  switch (b) {
    case report_buffer::filter:
      return filtered;
    case report_buffer::deleted:
      return deleted;
    default:
      return primary;
  }
}

row_ptr report_control::impl::new_row(std::size_t text_bytes) {
  // Numbers are never given twice: a row is known by its address and its number.
  assert(next_seq != 0);
  return report_row::create(arena, def->columns().size(), text_bytes, next_seq++);
}

void report_control::impl::drop_rows() {
  // Everything kept per row goes with the rows, memory and all, before the arena gives the
  // heap's free pages back: a retrieve that follows reads into that memory, so re-reading a
  // long list needs no more than reading it once.
  std::vector<row_ptr>().swap(primary);
  std::vector<row_ptr>().swap(filtered);
  std::vector<row_ptr>().swap(deleted);
  clear_edits();
  // The record of edits is indexed by a row's number less this base, so moving the base keeps it
  // as short as the rows made since. With next_seq at 501, the next row gets number 501 and index
  // 0.
  seq_base = next_seq;
  // This map is keyed by row address. An entry left behind could match a new row that lands on the
  // same address.
  unread.clear();
  aggregates.clear();
  group_levels.clear();
  groups_version = 0;
  arena.clear();
}

// The rows' `edited` marks are not touched here, and changed_cell trusts them. A caller must
// therefore discard the rows, as drop_rows does, or clear their marks, as ResetUpdate does.
void report_control::impl::clear_edits() {
  // The memory goes too: a record of many changes is not kept once they are written.
  std::vector<std::uint32_t>().swap(edit_heads);
  std::deque<edited_cell>().swap(edit_cells);
}

// Chain links are positions in edit_cells plus one, so that 0 can end a chain: a head of 3 means
// edit_cells[2]. The newest change comes first. Null means the cell still holds what it held when
// the record was last cleared.
const edited_cell* report_control::impl::changed_cell(const report_row& r, std::size_t c) const {
  if (!r.edited) return nullptr;
  // A row marked edited has its chain, and only such a row.
  assert(r.seq >= seq_base && r.seq - seq_base < edit_heads.size());
  for (std::uint32_t i = edit_heads[r.seq - seq_base]; i != 0;) {
    const edited_cell& cell = edit_cells[i - 1];
    if (cell.column == c) return &cell;
    i = cell.next;
  }
  return nullptr;
}

// A new row has no earlier value to go back to, so its present value is returned. For a read row
// an unchanged cell is its own original.
report_value report_control::impl::original_value(const report_row& r, std::size_t c) const {
  if (r.is_new) return r.get(c);
  const edited_cell* cell = changed_cell(r, c);
  return cell ? report_row::unpack(cell->original_slot, cell->original_kind) : r.get(c);
}

// Keeps the row number within the buffer rather than following a row: with row 5 of 5 current and
// one row removed, 4 becomes current. An empty buffer gives 0, and a buffer with rows gives at
// least 1.
void report_control::impl::clamp_current() {
  auto n = static_cast<std::int32_t>(primary.size());
  if (current_row > n) current_row = n;
  if (current_row < 1 && n > 0) current_row = 1;
  if (n == 0) current_row = 0;
  if (top_row > n) top_row = n;
}

std::int32_t report_control::RowCount() const {
  return static_cast<std::int32_t>(d_->primary.size());
}
std::int32_t report_control::FilteredCount() const {
  return static_cast<std::int32_t>(d_->filtered.size());
}
std::int32_t report_control::DeletedCount() const {
  return static_cast<std::int32_t>(d_->deleted.size());
}

// Deleted rows count as changes, and a row both new and modified counts once. Filtered rows are
// included because hiding a row does not drop its changes.
std::int32_t report_control::ModifiedCount() const {
  std::int32_t n = static_cast<std::int32_t>(d_->deleted.size());
  for (const auto* b : {&d_->primary, &d_->filtered}) {
    for (const auto& r : *b) n += (r->is_new || r->modified) ? 1 : 0;
  }
  return n;
}

std::int32_t report_control::GetRow() const { return d_->current_row; }

int report_control::SetRow(std::int32_t row) {
  if (row < 1 || row > RowCount()) return result::failed;
  // Choosing the current row again keeps the text being typed and raises no event.
  if (row == d_->current_row) return result::done;
  d_->edit_text.reset();
  d_->current_row = row;
  if (on_rowfocuschanged) on_rowfocuschanged(row);
  return result::done;
}

int report_control::ScrollToRow(std::int32_t row) {
  if (RowCount() == 0) return result::failed;
  // An out-of-range number is clamped here, where SetRow refuses it: with 20 rows, 25 scrolls to
  // row 20.
  d_->top_row = std::clamp(row, 1, RowCount());
  // Like SetRow: text typed into another row does not follow the current row.
  const bool moved = d_->top_row != d_->current_row;
  if (moved) d_->edit_text.reset();
  d_->current_row = d_->top_row;
  if (on_changed) on_changed();
  if (moved && on_rowfocuschanged) on_rowfocuschanged(d_->current_row);
  return result::done;
}

std::int32_t report_control::scroll_row() const { return d_->top_row; }
int report_control::SetFocus() { return result::done; }

int report_control::SelectRow(std::int32_t row, bool select) {
  // Row 0 stands for the whole primary buffer. Rows filtered out keep the mark they had.
  if (row == 0) {
    for (auto& r : d_->primary) r->selected = select;
  } else {
    report_row* r = d_->row_at(row);
    if (!r) return result::failed;
    r->selected = select;
  }
  if (on_changed) on_changed();
  return result::done;
}

bool report_control::IsSelected(std::int32_t row) const {
  const report_row* r = d_->row_at(row);
  return r && r->selected;
}

// The initial values go in through the row's own set and not through set_value, so the row stays
// new but unmodified, with no changed cells, until an item is set.
std::int32_t report_control::InsertRow(std::int32_t before) {
  if (!d_->def) return -1;
  auto r = d_->new_row();
  r->is_new = true;
  for (std::size_t c = 0; c < d_->def->columns().size(); ++c) {
    const auto& col = d_->def->columns()[c];
    const std::string* init = col.entry.props.find("initial");
    if (!init) continue;
    if (iequals(*init, "today") && (col.type.kind == column_type::base::date ||
                                    col.type.kind == column_type::base::datetime)) {
      r->set(c,
             col.type.kind == column_type::base::date
                 ? report_value::of_date(today_date())
                 : report_value::of_datetime({today_date(), {}}),
             d_->arena);
      continue;
    }
    // An initial text that the column's rule refuses is skipped, and the row is inserted all the
    // same.
    if (auto v = d_->from_text(*init, static_cast<int>(c)).value) r->set(c, *v, d_->arena);
  }
  auto n = static_cast<std::int32_t>(d_->primary.size());
  // With 10 rows, `before` 3 gives index 2 and the new row is number 3; 0 or 11 gives index 10, so
  // the row is appended as number 11.
  std::int32_t at = (before < 1 || before > n) ? n : before - 1;
  d_->primary.insert(d_->primary.begin() + at, r);
  d_->changed();
  return at + 1;
}

int report_control::DeleteRow(std::int32_t row) {
  if (row == 0) row = d_->current_row;
  if (row < 1 || row > RowCount()) return result::failed;
  auto it = d_->primary.begin() + (row - 1);
  // The pointer is copied first because the erase invalidates the iterator.
  row_ptr r = *it;
  d_->primary.erase(it);
  // A new row never reached the database: nothing to delete there. Its changed cells stay
  // in the record, unreachable, until the record is cleared.
  if (r->is_new) {
    r->edited = false;
  } else {
    d_->deleted.push_back(r);
  }
  // The current number can now stand for another row: deleting current row 3 of 5 makes the old
  // row 4 current. Text typed for the deleted row must not end up there.
  d_->edit_text.reset();
  d_->clamp_current();
  d_->changed();
  return result::done;
}

// The definition, filter and sort keys stay in place.
int report_control::Reset() {
  d_->drop_rows();
  d_->current_row = 0;
  d_->top_row = 0;
  d_->edit_text.reset();
  d_->changed();
  return result::done;
}

// Columns count from 0 here and in from_text and set_value, while the public calls that take a
// column number count from 1.
accepted_value report_control::impl::convert(const report_value& v, int column) const {
  return value_rule::accept(v, def->columns()[static_cast<std::size_t>(column)].type);
}

accepted_value report_control::impl::from_text(std::string_view text, int column) const {
  return value_rule::accept_text(text, def->columns()[static_cast<std::size_t>(column)].type);
}

// The value must already have passed the column's rule, as both SetItem and SetItemText see to,
// since nothing is checked here.
int report_control::impl::set_value(report_row& r, int column, report_value v) {
  auto c = static_cast<std::size_t>(column);
  assert(r.seq >= seq_base);
  const std::size_t at = r.seq - seq_base;
  if (!r.edited) {
    r.edited = true;
    // The index grows on demand, and at once to cover each number given so far, so that edits down
    // a long list do not resize it row by row. With seq_base 101 and next_seq 1101, a first edit
    // of row number 151 has index 50 and makes 1000 entries.
    if (at >= edit_heads.size())
      edit_heads.resize(std::max<std::size_t>(at + 1, next_seq - seq_base));
    edit_heads[at] = 0;
  }
  // A second change of the same cell adds no entry, so the original stays the value from before
  // the first change.
  if (!changed_cell(r, c)) {
    // The first change of this cell keeps the value it replaces (a new row has none).
    const report_row::packed_cell was = r.is_new ? report_row::packed_cell{} : r.packed(c);
    // This has to come before the new value is set and the unread mark is erased below, because it
    // saves both. The old head becomes the new entry's link.
    edit_cells.push_back({was.slot, edit_heads[at], static_cast<std::uint16_t>(c), was.kind,
                          !r.is_new && unread_at(r, column)});
    // The size after the push is the new entry's position plus one, which is the form the links
    // use.
    edit_heads[at] = static_cast<std::uint32_t>(edit_cells.size());
  }
  r.set(c, v, arena);
  // A value set in place of one that could not be read is the row's value from now on.
  if (!unread.empty()) {
    if (auto u = unread.find(&r); u != unread.end()) std::erase(u->second, column);
  }
  // The new value is not compared with the old one: setting an equal value still marks the row and
  // the cell as changed.
  r.modified = true;
  changed();
  return result::done;
}

// A column takes precedence over a computed field of the same name. An unknown name gives the same
// empty value as a row out of range.
report_value report_control::GetItem(std::int32_t row, std::string_view name) const {
  if (!d_->def) return {};
  int c = d_->def->column_index(name);
  if (c >= 0) return GetItem(row, c + 1);
  int k = d_->compute_index(name);
  if (k >= 0) return d_->compute_value(row, k);
  return {};
}

report_value report_control::GetItem(std::int32_t row, int column) const {
  const report_row* r = d_->row_at(row);
  if (!r || column < 1 || column > static_cast<int>(r->columns)) return {};
  return r->get(static_cast<std::size_t>(column - 1));
}

report_value report_control::GetItem(report_buffer buffer, std::int32_t row, int column,
                                     bool original) const {
  const auto& b = d_->buffer(buffer);
  if (row < 1 || row > static_cast<std::int32_t>(b.size())) return {};
  const report_row& r = *b[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<int>(r.columns)) return {};
  const auto c = static_cast<std::size_t>(column - 1);
  return original ? d_->original_value(r, c) : r.get(c);
}

std::optional<std::string> report_control::GetItemString(std::int32_t row,
                                                         std::string_view name) const {
  return GetItem(row, name).to_text();
}

std::optional<double> report_control::GetItemNumber(std::int32_t row, std::string_view name) const {
  return GetItem(row, name).to_double();
}

std::optional<decimal> report_control::GetItemDecimal(std::int32_t row,
                                                      std::string_view name) const {
  return GetItem(row, name).to_decimal();
}

// A date and time yields its date part, but text is not parsed: any other kind gives nothing.
std::optional<date_value> report_control::GetItemDate(std::int32_t row,
                                                      std::string_view name) const {
  auto v = GetItem(row, name);
  if (v.type() == report_value::kind::date) return v.as_date();
  if (v.type() == report_value::kind::datetime) return v.as_datetime().date;
  return std::nullopt;
}

std::optional<datetime_value> report_control::GetItemDateTime(std::int32_t row,
                                                              std::string_view name) const {
  auto v = GetItem(row, name);
  if (v.type() == report_value::kind::datetime) return v.as_datetime();
  if (v.type() == report_value::kind::date) return datetime_value{v.as_date(), {}};
  return std::nullopt;
}

std::optional<time_value> report_control::GetItemTime(std::int32_t row,
                                                      std::string_view name) const {
  auto v = GetItem(row, name);
  if (v.type() == report_value::kind::time) return v.as_time();
  if (v.type() == report_value::kind::datetime) return v.as_datetime().time;
  return std::nullopt;
}

int report_control::SetItem(std::int32_t row, std::string_view column, const report_value& value) {
  if (!d_->def) return result::failed;
  int c = d_->def->column_index(column);
  // "#3" names the third column, index 2. A text without digits, such as "#x", reads as 0, becomes
  // -1 and is refused by the range check.
  if (c < 0 && !column.empty() && column[0] == '#')
    c = std::atoi(std::string(column.substr(1)).c_str()) - 1;
  if (c < 0 || c >= static_cast<int>(d_->def->columns().size())) return result::failed;
  report_row* r = d_->row_at(row);
  if (!r) return result::failed;
  accepted_value v = d_->convert(value, c);
  // The refusal is stored before the outcome is tested, so a success also replaces the one left by
  // an earlier attempt.
  d_->refusal = v.refusal;
  if (!v.value) return result::failed;
  return d_->set_value(*r, c, std::move(*v.value));
}

int report_control::SetItemText(std::int32_t row, std::string_view column, std::string_view text) {
  if (!d_->def) return result::failed;
  int c = d_->def->column_index(column);
  if (c < 0) return result::failed;
  report_row* r = d_->row_at(row);
  if (!r) return result::failed;
  accepted_value v = d_->from_text(text, c);
  d_->refusal = v.refusal;
  if (!v.value) return result::failed;
  return d_->set_value(*r, c, std::move(*v.value));
}

row_status report_control::GetItemStatus(std::int32_t row, int column, report_buffer buffer) const {
  const auto& b = d_->buffer(buffer);
  if (row < 1 || row > static_cast<std::int32_t>(b.size())) return row_status::not_modified;
  const report_row& r = *b[static_cast<std::size_t>(row - 1)];
  // A positive column asks about one cell, and 0 or less about the row. An untouched cell of a new
  // row reports not_modified, although the row itself reports new_row.
  if (column > 0) {
    const bool ch = column <= static_cast<int>(r.columns) &&
                    d_->changed_cell(r, static_cast<std::size_t>(column - 1)) != nullptr;
    if (r.is_new) return ch ? row_status::new_modified : row_status::not_modified;
    return ch ? row_status::data_modified : row_status::not_modified;
  }
  if (r.is_new) return r.modified ? row_status::new_modified : row_status::new_row;
  return r.modified ? row_status::data_modified : row_status::not_modified;
}

int report_control::ResetUpdate() {
  d_->deleted.clear();
  d_->clear_edits();
  // Both buffers must be covered: the edit record is empty now, and a row still marked edited
  // would send changed_cell into it.
  for (auto* b : {&d_->primary, &d_->filtered}) {
    for (auto& r : *b) {
      r->is_new = false;
      r->modified = false;
      r->edited = false;
    }
  }
  return result::done;
}

// --- filter and sort ---------------------------------------------------------------------

int report_control::SetFilter(std::string_view expression) {
  // This stores the filter without moving rows; Filter does that.
  if (!d_->def) return result::failed;
  std::string text(expression);
  if (d_->filter) {
    // Cached aggregates are keyed by the address of a node in the old expression, so they must go
    // before that expression is freed.
    for (const auto* a : d_->filter->aggregates()) d_->aggregates.erase(a);
  }
  if (text.find_first_not_of(' ') == std::string::npos) {
    d_->filter.reset();
    d_->filter_text.clear();
    return result::done;
  }
  std::string err;
  auto e = report_expression::compile(text, d_->resolver(), err);
  // A text that does not compile leaves the previous filter and its text in force.
  if (!e) {
    d_->error = err;
    return result::failed;
  }
  d_->filter = std::move(e);
  d_->filter_text = text;
  return result::done;
}

int report_control::Filter() {
  if (!d_->def) return result::failed;
  d_->edit_text.reset();
  int r = d_->apply_filter();
  // The sort has to follow the filter, which leaves the rows in retrieval order.
  if (!d_->sort.empty()) d_->apply_sort();
  d_->clamp_current();
  d_->changed();
  return r;
}

int report_control::impl::apply_filter() {
  std::vector<row_ptr> all;
  all.reserve(primary.size() + filtered.size());
  auto by_seq = [](const report_row* a, const report_row* b) { return a->seq < b->seq; };
  // When no sort has disturbed either buffer, one merge is enough: numbers 1, 4 and 2, 3 become 1,
  // 2, 3, 4. Otherwise the joined list is sorted by number. Inserted rows have higher numbers and
  // come after the retrieved ones.
  bool sorted = std::is_sorted(primary.begin(), primary.end(), by_seq) &&
                std::is_sorted(filtered.begin(), filtered.end(), by_seq);
  all.insert(all.end(), primary.begin(), primary.end());
  std::size_t mid = all.size();
  all.insert(all.end(), filtered.begin(), filtered.end());
  if (sorted) {
    std::inplace_merge(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(mid), all.end(),
                       by_seq);
  } else {
    std::stable_sort(all.begin(), all.end(), by_seq);
  }
  primary.clear();
  filtered.clear();
  if (!filter) {
    primary = std::move(all);
    return result::done;
  }
  // The filter reads the candidate rows; its aggregates see all of them.
  ++version;
  // Expressions read rows through row_at, so during the evaluation row i + 1 must mean all[i]; the
  // primary buffer is empty at this point.
  rows = &all;
  std::vector<bool> keep(all.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    keep[i] = report_expression::truthy(filter->evaluate(*this, static_cast<std::int32_t>(i + 1)));
  // `all` is local, so the pointer must be set back before the function returns.
  rows = &primary;
  // These aggregates were computed over all candidates and would be wrong for the rows that
  // remain.
  for (const auto* a : filter->aggregates()) aggregates.erase(a);
  for (std::size_t i = 0; i < all.size(); ++i) (keep[i] ? primary : filtered).push_back(all[i]);
  ++version;
  return result::done;
}

int report_control::SetSort(std::string_view keys) {
  if (!d_->def) return result::failed;
  std::vector<sort_key> parsed;
  std::string cur;
  std::vector<std::string> words;
  for (char c : keys) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) words.push_back(cur);
  // "amount d, name" splits into three words and gives two keys, amount descending and name
  // ascending. Commas count as spaces, so the word after a column is taken as its direction if it
  // is "a" or "d", even when a column has that name.
  for (std::size_t i = 0; i < words.size(); ++i) {
    int c = d_->def->column_index(words[i]);
    if (c < 0 && words[i][0] == '#') c = std::atoi(words[i].c_str() + 1) - 1;
    // One unknown column rejects the whole text, and the keys set earlier stay.
    if (c < 0 || c >= static_cast<int>(d_->def->columns().size())) return result::failed;
    sort_key k{c, false};
    if (i + 1 < words.size() && (iequals(words[i + 1], "a") || iequals(words[i + 1], "d"))) {
      k.descending = iequals(words[++i], "d");
    }
    parsed.push_back(k);
  }
  d_->sort = std::move(parsed);
  d_->sort_text = std::string(keys);
  return result::done;
}

int report_control::Sort() {
  if (!d_->def) return result::failed;
  d_->apply_sort();
  d_->changed();
  return result::done;
}

int report_control::impl::apply_sort() {
  if (sort.empty()) return result::done;
  // The order of two rows by the keys from `first` on: nulls first, values that cannot be
  // compared as equal.
  auto before = [this](const report_row& a, const report_row& b, std::size_t first) {
    for (std::size_t i = first; i < sort.size(); ++i) {
      const auto c = static_cast<std::size_t>(sort[i].column);
      const bool desc = sort[i].descending;
      const bool xn = a.is_null(c);
      const bool yn = b.is_null(c);
      if (xn && yn) continue;
      // A descending key reverses the place of nulls too, so they come last there.
      if (xn || yn) return desc ? !xn : xn;
      auto o = a.compare(c, b);
      if (!o || *o == 0) continue;
      return desc ? *o > 0 : *o < 0;
    }
    return false;
  };
  // The first key is read once per row into the array being sorted when it is a whole
  // number, a date, a time or a decimal of one scale in every row (the usual case), so that
  // most comparisons end without reading a row.
  struct entry {
    std::int64_t key;
    report_row* row;
    bool null;
  };
  std::vector<entry> order;
  order.reserve(primary.size());
  const auto c0 = static_cast<std::size_t>(sort[0].column);
  bool keyed = true;
  std::optional<unsigned char> kind0;
  for (report_row* r : primary) {
    entry e{0, r, r->is_null(c0)};
    if (!e.null && keyed) {
      unsigned char k = 0;
      auto key = r->order_key(c0, k);
      // Keys of different kinds cannot be compared as plain numbers, so one mismatch gives up the
      // shortcut for the whole sort. The loop still goes on, because `order` needs an entry for
      // each row.
      if (!key || (kind0 && *kind0 != k)) {
        keyed = false;
      } else {
        kind0 = k;
        e.key = *key;
      }
    }
    order.push_back(e);
  }
  const bool desc0 = sort[0].descending;
  if (keyed) {
    std::stable_sort(order.begin(), order.end(), [&](const entry& a, const entry& b) {
      // A null row carries 0 as its key, so nulls are settled before keys are compared; otherwise
      // a null would tie with a real 0.
      if (a.null != b.null) return desc0 ? !a.null : a.null;
      if (!a.null && a.key != b.key) return desc0 ? a.key > b.key : a.key < b.key;
      // The first key is equal or null on both sides here, so comparison starts at the second.
      // Rows equal in all keys keep their previous order, as the sort is stable.
      return before(*a.row, *b.row, 1);
    });
  } else {
    std::stable_sort(order.begin(), order.end(),
                     [&](const entry& a, const entry& b) { return before(*a.row, *b.row, 0); });
  }
  for (std::size_t i = 0; i < order.size(); ++i) primary[i] = order[i].row;
  return result::done;
}

}  // namespace rt
