// Retrieval and update of the report control through its transaction object. A
// structured query becomes one select with quoted identifiers whose literal values and
// retrieval arguments are bound parameters; a literal query runs as written, with its
// ":name" arguments bound. Update writes deletions, then inserts and changed updatable
// columns, and changes no row state unless every statement succeeded. An UPDATE or DELETE
// finds its row by the key and by the values as read of the columns it checks, so that what
// another program changed since the read is never overwritten unseen.
#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "runtime/message/message_sink.h"
#include "runtime/message/wait_sign.h"
#include "runtime/report/display_format.h"
#include "runtime/report/report_control_impl.h"
#include "runtime/report/sql_statement.h"
#include "runtime/sql/transaction.h"

namespace rt {
namespace {

sql_value to_sql(const report_value& v) {
  using k = report_value::kind;
  switch (v.type()) {
    case k::null:
      return sql_null{};
    case k::long_:
      return sql_int(v.as_long());
    case k::double_:
      return sql_value{v.as_double()};
    default:
      return sql_text(*v.to_text());
  }
}

bool name_char(char c) {
  auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         u >= 0x80;
}

// Replaces every ":name" outside quotes by "?" and lists the names in order.
std::string bind_arguments(std::string_view sql, std::vector<std::string>& names) {
  std::string out;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (quote) {
      if (c == quote) quote = 0;
      out += c;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      out += c;
      continue;
    }
    if (c == ':' && i + 1 < sql.size() && name_char(sql[i + 1])) {
      std::size_t j = i + 1;
      while (j < sql.size() && name_char(sql[j])) ++j;
      names.emplace_back(sql.substr(i + 1, j - i - 1));
      out += '?';
      i = j - 1;
      continue;
    }
    out += c;
  }
  return out;
}

// One condition of a structured query: column, operator, then a 'text', a number or a
// :argument. The conditions are joined by "and".
bool build_where(std::string_view where, std::string& sql, std::vector<std::string>& args,
                 std::vector<sql_value>& literals, std::vector<int>& order) {
  std::size_t i = 0;
  bool first = true;
  auto skip = [&] {
    while (i < where.size() && (where[i] == ' ' || where[i] == '\t')) ++i;
  };
  while (true) {
    skip();
    if (i >= where.size()) break;
    if (!first) {
      if (where.size() - i < 3 || !iequals(where.substr(i, 3), "and")) return false;
      i += 3;
      skip();
    }
    std::size_t st = i;
    while (i < where.size() && name_char(where[i])) ++i;
    std::string column(where.substr(st, i - st));
    if (column.empty()) return false;
    skip();
    std::string op;
    while (i < where.size() &&
           (where[i] == '<' || where[i] == '>' || where[i] == '=' || where[i] == '!'))
      op += where[i++];
    if (op != "=" && op != "<>" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=")
      return false;
    skip();
    if (i >= where.size()) return false;
    sql += first ? " WHERE " : " AND ";
    sql += quote_identifier(column) + " " + (op == "!=" ? "<>" : op) + " ?";
    if (where[i] == '\'') {
      std::string text;
      ++i;
      while (i < where.size() && where[i] != '\'') text += where[i++];
      if (i >= where.size()) return false;
      ++i;
      literals.push_back(sql_text(text));
      order.push_back(-static_cast<int>(literals.size()));
    } else if (where[i] == ':') {
      st = ++i;
      while (i < where.size() && name_char(where[i])) ++i;
      args.emplace_back(where.substr(st, i - st));
      order.push_back(static_cast<int>(args.size()) - 1);
    } else {
      st = i;
      while (i < where.size() && (name_char(where[i]) || where[i] == '.' || where[i] == '-')) ++i;
      std::string num(where.substr(st, i - st));
      auto d = decimal::parse(num);
      if (!d) return false;
      literals.push_back(d->scale() == 0 ? sql_int(d->units()) : sql_text(num));
      order.push_back(-static_cast<int>(literals.size()));
    }
    first = false;
  }
  return true;
}

// True when a column of this type holds its fetched text as it stands.
bool text_column(const column_type& t) {
  using b = column_type::base;
  switch (t.kind) {
    case b::decimal:
    case b::long_:
    case b::number:
    case b::date:
    case b::datetime:
    case b::time:
      return false;
    default:
      return true;
  }
}

// A whole number's text as a long, exactly: digits as SQLite prints an integer, or a number
// with nothing after its point ("3.0", "1e3"). Null for any other text, a fraction above all
// ("3.7" is no long, and reading it as 3 would change the stored value without a word).
std::optional<std::int64_t> whole_of(std::string_view text) {
  std::int64_t whole = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
  if (ec == std::errc() && end == text.data() + text.size()) return whole;
  const auto d = decimal::parse(text);
  if (!d || d->normalized().scale() != 0) return std::nullopt;
  // The decimal rounds past 18 places, so "1e-30" would pass as 0: its double says otherwise.
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '+'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  double x = 0;
  const auto [at, failed] = std::from_chars(s.data(), s.data() + s.size(), x);
  if (failed == std::errc() && at == s.data() + s.size() && x != std::trunc(x)) return std::nullopt;
  return d->to_long();
}

// True when a date and time text has a fraction of a second past microseconds that is not
// zero: the engine's times hold microseconds, and reading it would drop the rest.
bool finer_than_microseconds(std::string_view text) {
  const std::size_t point = text.rfind('.');
  if (point == std::string_view::npos || text.rfind(':') > point) return false;
  std::size_t i = point + 1;
  for (std::size_t n = 0; i < text.size() && n < 6 && text[i] >= '0' && text[i] <= '9'; ++n) ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (text[i] != '0') return true;
  }
  return false;
}

// A fetched text as the value of a column of a type other than text; null when the text is
// no value of that type or one the column cannot hold exactly (another program wrote it).
// A decimal `stored` in a table is not rounded to the column's places either; one that a
// query computes (a sum of amounts) is.
std::optional<report_value> from_db(std::string_view text, const column_type& t, bool stored) {
  using b = column_type::base;
  switch (t.kind) {
    case b::decimal: {
      auto d = decimal::parse(text);
      if (!d) return text.empty() ? std::optional<report_value>(report_value()) : std::nullopt;
      const decimal held = d->rescaled(t.size);
      if (stored && held != *d) return std::nullopt;
      return report_value::of_decimal(held);
    }
    case b::long_: {
      if (text.empty()) return report_value();
      auto whole = whole_of(text);
      if (!whole) return std::nullopt;
      return report_value::of_long(*whole);
    }
    case b::number: {
      // The one rule of the column: a finite double that its 15-digit text gives back, so
      // "12abc", a blob (the driver's X'..' text) and an integer past a double's digits are
      // not read as some other number.
      if (text.empty()) return report_value();
      accepted_value taken = value_rule::accept_text(text, t);
      if (!taken.value) return std::nullopt;
      return std::move(*taken.value);
    }
    case b::date: {
      if (text.empty()) return report_value();
      // A date column holds no time of day: a stored time other than midnight is not dropped.
      auto d = parse_datetime(text);
      if (!d || d->time != time_value{}) return std::nullopt;
      return report_value::of_date(d->date);
    }
    case b::datetime: {
      if (text.empty()) return report_value();
      auto d = parse_datetime(text);
      if (!d || finer_than_microseconds(text)) return std::nullopt;
      return report_value::of_datetime(*d);
    }
    case b::time: {
      if (text.empty()) return report_value();
      auto d = parse_time(text);
      if (!d || finer_than_microseconds(text)) return std::nullopt;
      return report_value::of_time(*d);
    }
    default:  // a text column (the retrieve copies those into the row itself)
      return report_value::text(std::string(text));
  }
}

// A retrieval argument as its declared type: a date argument given as a date and time or
// as text binds as the date alone, so that it compares with stored dates.
report_value as_argument(const report_value& v, const column_type& t) {
  using b = column_type::base;
  using k = report_value::kind;
  if (t.kind == b::date) {
    if (v.type() == k::datetime) return report_value::of_date(v.as_datetime().date);
    if (v.type() == k::text) {
      if (auto d = parse_date(v.as_text())) return report_value::of_date(*d);
    }
  }
  return v;
}

}  // namespace

int report_control::SetTransObject(transaction& trans) {
  d_->trans = &trans;
  if (d_->def) d_->retrieve_children();
  return result::done;
}

void report_control::impl::retrieve_children() {
  for (auto& [name, child] : children) {
    child->SetTransObject(*trans);
    child->Retrieve();
  }
}

std::int32_t report_control::Retrieve(const std::vector<report_value>& args) {
  if (!d_->def) return -1;
  std::string note;
  std::int32_t rows = 0;
  {
    const wait_scope reading;
    rows = d_->retrieve(args, note);
  }
  // Told once, after the wait: the cells that could not be read.
  if (!note.empty()) show_message("提示", note);
  return rows;
}

std::int32_t report_control::impl::retrieve(const std::vector<report_value>& args,
                                            std::string& note) {
  edit_text.reset();
  drop_rows();
  current_row = 0;
  top_row = 0;
  changed();
  if (!trans) {
    error = "no transaction object";
    return -1;
  }
  const property_map& q = def->query();
  if (!q.contains("sql") && !q.contains("table")) {
    error = "the report has no query";
    return -1;
  }
  std::string sql;
  std::vector<std::string> arg_names;
  std::vector<sql_value> binds;
  // The value of a named argument, in declared order; a missing one is null.
  auto bind_argument = [&](const std::string& n) {
    std::size_t k = 0;
    while (k < def->arguments().size() && def->arguments()[k].name != n) ++k;
    if (k == def->arguments().size()) {
      error = "unknown retrieval argument :" + n;
      return false;
    }
    binds.push_back(k < args.size() ? to_sql(as_argument(args[k], def->arguments()[k].type))
                                    : sql_value{sql_null{}});
    return true;
  };
  if (q.contains("sql")) {
    sql = bind_arguments(q.get("sql"), arg_names);
    for (const auto& n : arg_names) {
      if (!bind_argument(n)) return -1;
    }
  } else {
    sql = "SELECT ";
    for (std::size_t c = 0; c < def->columns().size(); ++c) {
      const auto& col = def->columns()[c];
      if (c) sql += ", ";
      // A column marked load=no (a stored password hash) is never read from the database.
      if (iequals(col.entry.props.get("load", "yes"), "no")) {
        sql += "NULL";
      } else {
        sql += quote_identifier(col.dbname());
      }
    }
    sql += " FROM " + quote_identifier(q.get("table"));
    std::vector<sql_value> literals;
    std::vector<int> order;
    if (!build_where(q.get("where"), sql, arg_names, literals, order)) {
      error = "cannot read the query condition '" + q.get("where") + "'";
      return -1;
    }
    for (int o : order) {
      if (o < 0) {
        binds.push_back(literals[static_cast<std::size_t>(-o - 1)]);
        continue;
      }
      const std::string& n = arg_names[static_cast<std::size_t>(o)];
      if (!bind_argument(n)) return -1;
    }
  }
  // Each row becomes a packed report row as it is fetched, its texts copied straight from
  // the driver's cells into the row's own block. Every value comes as the driver's text
  // (numbers too: a binary fetch would read "12abc" as 12). A cell the engine cannot read or
  // its column cannot hold exactly (written by another program) is null and noted, the rest
  // reads on.
  std::vector<sql_column> result_columns;
  const std::size_t ncols = def->columns().size();
  std::vector<bool> texts(ncols);
  std::vector<bool> stored(ncols);
  for (std::size_t c = 0; c < ncols; ++c) {
    texts[c] = text_column(def->columns()[c].type);
    // A column of a structured query or one written back is a table's column as stored.
    stored[c] = !q.contains("sql") || def->columns()[c].updatable();
  }
  std::vector<unread_cell> not_read;
  const auto sink = [&](const sql_cells& cells) {
    const std::size_t n = std::min(ncols, cells.size());
    std::size_t room = 0;
    for (std::size_t c = 0; c < n; ++c) {
      const auto* text = std::get_if<std::string_view>(&cells[c]);
      if (texts[c] && text) room += report_row::text_room(text->size());
    }
    report_row* r = new_row(room);
    std::byte* at = r->room();
    for (std::size_t c = 0; c < n; ++c) {
      const auto* text = std::get_if<std::string_view>(&cells[c]);
      if (!text) continue;
      if (texts[c]) {
        r->put_text(c, *text, at);
        continue;
      }
      auto v = from_db(*text, def->columns()[c].type, stored[c]);
      if (!v) {
        not_read.push_back({r, static_cast<int>(c), std::string(*text)});
        unread[r].push_back(static_cast<int>(c));
        continue;
      }
      r->set(c, *v, arena);
    }
    primary.push_back(r);
    return true;
  };
  const int rc = trans->select_cells(sql, binds, result_columns, sink);
  if (rc < 0) {
    error = trans->SQLErrText;
    drop_rows();
    return -1;
  }
  if (!not_read.empty()) note = not_read_text(not_read);
  if (filter) apply_filter();
  apply_sort();
  arena.return_freed();  // the driver's copy of the result is freed by now
  clamp_current();
  changed();
  return static_cast<std::int32_t>(primary.size());
}

std::string report_control::impl::row_key_text(const report_row& r, std::int32_t number) const {
  std::string out;
  for (std::size_t c = 0; c < def->columns().size(); ++c) {
    if (!def->columns()[c].key()) continue;
    if (!out.empty()) out += "、";
    out += def->columns()[c].name + " “" + general_text(r.get(c)) + "”";
  }
  return out.empty() ? "第 " + std::to_string(number) + " 行" : out;
}

std::string report_control::impl::not_read_text(const std::vector<unread_cell>& cells) const {
  constexpr std::size_t kListed = 10;
  std::string out =
      "有 " + std::to_string(cells.size()) + " 个值无法读取，已显示为空（保存时不会改写它们）：";
  for (std::size_t i = 0; i < cells.size() && i < kListed; ++i) {
    const unread_cell& u = cells[i];
    out += "\n" + row_key_text(*u.row, shown_number(*u.row)) + " 的 " +
           def->columns()[static_cast<std::size_t>(u.column)].name + "：" + u.text;
  }
  if (cells.size() > kListed) out += "\n……";
  return out;
}

int report_control::Update(bool accept, bool resetflags) {
  if (!d_->def) return result::failed;
  if (accept && AcceptText() != result::done) return result::failed;
  const wait_scope writing;
  return d_->update(resetflags);
}

int report_control::impl::update(bool resetflags) {
  bool pending = !deleted.empty();
  for (const auto* b : {&primary, &filtered}) {
    for (const auto& r : *b) pending = pending || r->is_new || r->modified;
  }
  if (!pending) return result::done;
  std::string table = def->query().get("update");
  if (table.empty() || !trans) {
    error = table.empty() ? "the report has no update table" : "no transaction object";
    return result::failed;
  }
  std::vector<int> keys;
  int identity = -1;
  for (std::size_t c = 0; c < def->columns().size(); ++c) {
    if (def->columns()[c].key()) keys.push_back(static_cast<int>(c));
    if (def->columns()[c].identity()) identity = static_cast<int>(c);
  }
  bool needs_key = !deleted.empty();
  for (const auto* b : {&primary, &filtered}) {
    for (const auto& r : *b) needs_key = needs_key || (!r->is_new && r->modified);
  }
  if (needs_key && keys.empty()) {
    error = "the report has no key columns";
    return result::failed;
  }
  // Each new or changed row with the columns its statement writes: every updatable one of a
  // new row, the changed ones of a read row (never one that could not be read).
  std::vector<row_write> writes;
  for (auto* b : {&primary, &filtered}) {
    for (report_row* r : *b) {
      if (!r->is_new && !r->modified) continue;
      row_write& w = writes.emplace_back(row_write{r, {}});
      for (std::size_t c = 0; c < def->columns().size(); ++c) {
        const auto& col = def->columns()[c];
        if (!col.updatable() || col.identity()) continue;
        if (!r->is_new && !changed_cell(*r, c)) continue;
        assert(!unread_at(*r, static_cast<int>(c)));
        w.columns.push_back(c);
      }
    }
  }
  // Nothing is written unless every value is one its column keeps and every row to be found
  // has a key that was read.
  if (!writable(keys, writes)) return result::failed;
  // A row is found by its key as it was read, not as it may have been changed since.
  auto key_of = [&](const report_row& r) {
    std::vector<bound_column> key;
    for (int k : keys) {
      const auto c = static_cast<std::size_t>(k);
      key.push_back({def->columns()[c].dbname(), to_sql(original_value(r, c))});
    }
    return key;
  };
  auto run = [&](const sql_statement& st, const report_row& r) {
    int rc = trans->execute(st.sql, st.binds);
    if (rc == sqlcode::ok) return true;
    error = rc == sqlcode::not_found ? row_key_text(r, shown_number(r)) + " 在数据库中已不存在"
                                     : failure_text(r);
    return false;
  };
  // The columns of `columns` an UPDATE or DELETE checks against what another program may have
  // written since the read: every one but the key (which finds the row), a column never read
  // (load=no) and a cell that could not be read. A query given as literal SQL may read a
  // column in another form than the table holds it: its rows are found by the key alone.
  const bool structured = def->query().get("sql").empty();
  auto checked_of = [&](const report_row& r, const std::vector<std::size_t>& columns) {
    std::vector<std::size_t> out;
    if (!structured) return out;
    for (std::size_t c : columns) {
      const auto& col = def->columns()[c];
      const edited_cell* changed = changed_cell(r, c);
      if (col.key() || iequals(col.entry.props.get("load", "yes"), "no") ||
          unread_at(r, static_cast<int>(c)) || (changed && changed->original_unread))
        continue;
      out.push_back(c);
    }
    return out;
  };
  auto as_read_of = [&](const report_row& r, const std::vector<std::size_t>& checked) {
    std::vector<bound_column> out;
    for (std::size_t c : checked)
      out.push_back({def->columns()[c].dbname(), to_sql(original_value(r, c))});
    return out;
  };
  // After a checked statement hit no row: is the row gone, changed in a checked column, or
  // does it hold what was read in another form (a decimal stored as "7.5" read as 7.50)? The
  // statement that hit nothing holds the database's write lock, so no other program can
  // change the row between this read and the statement that follows it.
  enum class stored { gone, changed, as_read, failed };
  auto stored_state = [&](const report_row& r, const std::vector<bound_column>& key,
                          const std::vector<std::size_t>& checked) {
    std::string sql = "SELECT 1";
    for (std::size_t c : checked) sql += ", " + quote_identifier(def->columns()[c].dbname());
    sql += " FROM " + quote_identifier(table);
    std::vector<sql_value> binds;
    for (std::size_t k = 0; k < key.size(); ++k) {
      sql += (k ? " AND " : " WHERE ") + quote_identifier(key[k].name) + " = ?";
      binds.push_back(key[k].value);
    }
    bool found = false;
    bool same = true;
    std::vector<sql_column> columns;
    const auto sink = [&](const sql_cells& cells) {
      found = true;
      for (std::size_t i = 0; i < checked.size() && i + 1 < cells.size(); ++i) {
        const std::size_t c = checked[i];
        const sql_cell& cell = cells[i + 1];
        std::optional<report_value> now = report_value();
        // Read exactly as the retrieve reads a stored cell.
        if (const auto* text = std::get_if<std::string_view>(&cell)) {
          now = text_column(def->columns()[c].type) ? report_value::text(std::string(*text))
                                                    : from_db(*text, def->columns()[c].type, true);
        }
        if (!now || !(*now == original_value(r, c))) same = false;
      }
      return true;
    };
    if (trans->select_cells(sql, binds, columns, sink) == sqlcode::error) {
      return stored::failed;
    }
    if (!found) return stored::gone;
    return same ? stored::as_read : stored::changed;
  };
  // Runs `checked_st`; when it hits no row, tells a row gone from one changed by another
  // program, and writes by the key alone (`by_key`) a row that still holds what was read.
  auto run_checked = [&](const sql_statement& checked_st, const sql_statement& by_key,
                         const report_row& r, const std::vector<bound_column>& key,
                         const std::vector<std::size_t>& checked) {
    if (checked.empty()) return run(by_key, r);
    const int rc = trans->execute(checked_st.sql, checked_st.binds);
    if (rc == sqlcode::ok) return true;
    if (rc != sqlcode::not_found) {
      error = failure_text(r);
      return false;
    }
    switch (stored_state(r, key, checked)) {
      case stored::as_read:
        return run(by_key, r);
      case stored::gone:
        error = row_key_text(r, shown_number(r)) + " 在数据库中已不存在";
        return false;
      case stored::changed:
        error = row_key_text(r, shown_number(r)) + " 已被其他程序修改，请重新查询";
        return false;
      case stored::failed:
        error = failure_reason(*trans);
        return false;
    }
    return false;
  };
  // A deletion checks every updatable column that was read: deleting a row whose values
  // another program changed since would throw that change away unseen.
  std::vector<std::size_t> deletable;
  for (std::size_t c = 0; c < def->columns().size(); ++c) {
    if (def->columns()[c].updatable() && !def->columns()[c].identity()) deletable.push_back(c);
  }
  for (const auto& r : deleted) {
    if (r->is_new) continue;
    const auto key = key_of(*r);
    const auto checked = checked_of(*r, deletable);
    if (!run_checked(delete_statement(table, key, as_read_of(*r, checked)),
                     delete_statement(table, key), *r, key, checked))
      return result::failed;
  }
  std::vector<std::pair<report_row*, std::int64_t>> identities;
  for (const auto& [r, columns] : writes) {
    std::vector<bound_column> values;
    for (std::size_t c : columns) values.push_back({def->columns()[c].dbname(), to_sql(r->get(c))});
    if (r->is_new) {
      if (!run(insert_statement(table, values), *r)) return result::failed;
      if (identity >= 0) {
        auto id = trans->last_identity();
        if (id) identities.emplace_back(r, *id);
      }
      continue;
    }
    if (values.empty()) continue;
    // An update checks the columns it writes: a change another program made to others merges.
    const auto key = key_of(*r);
    const auto checked = checked_of(*r, columns);
    if (!run_checked(update_statement(table, values, key, as_read_of(*r, checked)),
                     update_statement(table, values, key), *r, key, checked))
      return result::failed;
  }
  // Every statement succeeded: generated keys come back into their rows.
  for (auto& [row, id] : identities) {
    auto c = static_cast<std::size_t>(identity);
    auto v = convert(report_value::of_long(id), identity).value;
    if (v) row->set(c, *v, arena);
  }
  if (resetflags) self->ResetUpdate();
  changed();
  return result::done;
}

bool report_control::impl::unread_at(const report_row& r, int column) const {
  auto u = unread.find(&r);
  return u != unread.end() &&
         std::find(u->second.begin(), u->second.end(), column) != u->second.end();
}

std::int32_t report_control::impl::shown_number(const report_row& r) const {
  auto at = std::find(primary.begin(), primary.end(), &r);
  return at == primary.end() ? 0 : static_cast<std::int32_t>(at - primary.begin() + 1);
}

std::string report_control::impl::row_label(const report_row& r) const {
  const std::int32_t number = shown_number(r);
  if (number > 0) return "第" + std::to_string(number) + "行";
  return row_key_text(r, 0);
}

bool report_control::impl::writable(const std::vector<int>& keys,
                                    const std::vector<row_write>& writes) {
  for (const auto& r : deleted) {
    if (r->is_new) continue;
    for (int k : keys) {
      if (!unread_at(*r, k)) continue;
      error = row_key_text(*r, 0) + " 的 " + def->columns()[static_cast<std::size_t>(k)].name +
              " 无法读取，不能删除这一行";
      return false;
    }
  }
  for (const auto& [r, columns] : writes) {
    for (int k : keys) {
      if (r->is_new || !unread_at(*r, k)) continue;
      error = row_label(*r) + " " + def->columns()[static_cast<std::size_t>(k)].name +
              ": 无法读取，不能保存这一行";
      return false;
    }
    for (std::size_t c : columns) {
      const report_column& col = def->columns()[c];
      const accepted_value a = value_rule::accept(r->get(c), col.type);
      if (a.value && *a.value == r->get(c)) continue;
      error = row_label(*r) + " " + col.name + ": " +
              (a.refusal.empty() ? std::string("不是有效的值") : a.refusal);
      return false;
    }
  }
  return true;
}

std::string report_control::impl::failure_text(const report_row& r) const {
  // SQLite names the columns of a key taken already: "UNIQUE constraint failed: t.a, t.b".
  constexpr std::string_view kTaken = "UNIQUE constraint failed: ";
  const std::string& text = trans->SQLErrText;
  const std::size_t at = text.find(kTaken);
  if (at == std::string::npos) return failure_reason(*trans);
  std::istringstream names(text.substr(at + kTaken.size()));
  std::string out;
  std::string name;
  while (std::getline(names, name, ',')) {
    name.erase(0, name.find_first_not_of(' '));
    // The driver adds the code after the last name: "t.a (19)".
    if (const std::size_t code = name.find(" ("); code != std::string::npos) name.erase(code);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
    for (std::size_t c = 0; c < def->columns().size(); ++c) {
      const report_column& col = def->columns()[c];
      if (col.dbname() != name) continue;
      if (!out.empty()) out += "、";
      out += col.name + " “" + general_text(r.get(c)) + "”";
      break;
    }
  }
  if (out.empty()) return failure_reason(*trans);
  return out + " 已存在";
}

}  // namespace rt
