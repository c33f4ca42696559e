// Retrieval and update of the report control through its transaction object. A
// structured query becomes one select with quoted identifiers whose literal values and
// retrieval arguments are bound parameters; a literal query runs as written, with its
// ":name" arguments bound. Update writes deletions, then inserts and changed updatable
// columns, and changes no row state unless every statement succeeded.
#include <algorithm>
#include <cassert>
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

// A fetched text as the value of a column of a type other than text; null when the text is
// no value of that type.
std::optional<report_value> from_db(std::string_view text, const column_type& t) {
  using b = column_type::base;
  switch (t.kind) {
    case b::decimal: {
      auto d = decimal::parse(text);
      if (!d) return text.empty() ? std::optional<report_value>(report_value()) : std::nullopt;
      return report_value::of_decimal(d->rescaled(t.size));
    }
    case b::long_: {
      auto d = decimal::parse(text);
      if (!d) return text.empty() ? std::optional<report_value>(report_value()) : std::nullopt;
      return report_value::of_long(d->to_long());
    }
    case b::number: {
      auto d = decimal::parse(text);
      if (!d) return std::nullopt;
      return report_value::of_double(d->to_double());
    }
    case b::date: {
      if (text.empty()) return report_value();
      auto d = parse_date(text);
      if (!d) return std::nullopt;
      return report_value::of_date(*d);
    }
    case b::datetime: {
      if (text.empty()) return report_value();
      auto d = parse_datetime(text);
      if (!d) return std::nullopt;
      return report_value::of_datetime(*d);
    }
    case b::time: {
      if (text.empty()) return report_value();
      auto d = parse_time(text);
      if (!d) return std::nullopt;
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
  // the driver's cells into the row's own block; numbers come as binary doubles. A cell the
  // engine cannot read (written by another program) is null and noted, the rest reads on.
  std::vector<sql_column> result_columns;
  const std::size_t ncols = def->columns().size();
  std::vector<bool> texts(ncols);
  std::vector<bool> doubles(ncols);
  for (std::size_t c = 0; c < ncols; ++c) {
    texts[c] = text_column(def->columns()[c].type);
    doubles[c] = def->columns()[c].type.kind == column_type::base::number;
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
      if (const double* x = std::get_if<double>(&cells[c])) {
        r->set(c, report_value::of_double(*x), arena);
        continue;
      }
      const auto* text = std::get_if<std::string_view>(&cells[c]);
      if (!text) continue;
      if (texts[c]) {
        r->put_text(c, *text, at);
        continue;
      }
      auto v = from_db(*text, def->columns()[c].type);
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
  const int rc = trans->select_cells(sql, binds, result_columns, sink, doubles);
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
  for (const auto& r : deleted) {
    if (r->is_new) continue;
    if (!run(delete_statement(table, key_of(*r)), *r)) return result::failed;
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
    if (!run(update_statement(table, values, key_of(*r)), *r)) return result::failed;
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
