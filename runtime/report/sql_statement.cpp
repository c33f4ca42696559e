// The report control's DELETE, INSERT and UPDATE statements, built from column names and
// values alone (see sql_statement.h).
#include "runtime/report/sql_statement.h"

namespace rt {
namespace {

// " WHERE "k1" = ? AND "k2" = ?" with the key's values bound in order, then
// " AND "c1" IS ?" for each value as read.
void append_key(const std::vector<bound_column>& key, const std::vector<bound_column>& as_read,
                sql_statement& st) {
  for (std::size_t k = 0; k < key.size(); ++k) {
    st.sql += k ? " AND " : " WHERE ";
    // In SQL, = is not true for null, so a key column bound as null finds no row.
    st.sql += quote_identifier(key[k].name) + " = ?";
    st.binds.push_back(key[k].value);
  }
  for (std::size_t c = 0; c < as_read.size(); ++c) {
    // With an empty key the first as-read column opens the clause. When both lists are empty no
    // WHERE is added and the statement covers the whole table.
    st.sql += key.empty() && c == 0 ? " WHERE " : " AND ";
    st.sql += quote_identifier(as_read[c].name) + " IS ?";
    st.binds.push_back(as_read[c].value);
  }
}

}  // namespace

std::string quote_identifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // A quote inside the name must not end the identifier: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

sql_statement delete_statement(std::string_view table, const std::vector<bound_column>& key,
                               const std::vector<bound_column>& as_read) {
  sql_statement st{"DELETE FROM " + quote_identifier(table), {}};
  append_key(key, as_read, st);
  return st;
}

sql_statement insert_statement(std::string_view table, const std::vector<bound_column>& values) {
  sql_statement st{"INSERT INTO " + quote_identifier(table), {}};
  if (values.empty()) {
    st.sql += " DEFAULT VALUES";
    return st;
  }
  std::string names;
  std::string marks;
  for (const auto& v : values) {
    // A quoted name has at least its two quotes, so names is empty only before the first column,
    // even if that column's name is empty.
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += quote_identifier(v.name);
    marks += "?";
    st.binds.push_back(v.value);
  }
  st.sql += " (" + names + ") VALUES (" + marks + ")";
  return st;
}

sql_statement update_statement(std::string_view table, const std::vector<bound_column>& sets,
                               const std::vector<bound_column>& key,
                               const std::vector<bound_column>& as_read) {
  sql_statement st{"UPDATE " + quote_identifier(table) + " SET ", {}};
  // SET needs at least one assignment to be valid SQL, so sets must not be empty.
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (i) st.sql += ", ";
    st.sql += quote_identifier(sets[i].name) + " = ?";
    st.binds.push_back(sets[i].value);
  }
  // Runs after the SET loop because marks bind by position. Setting a, with key id and a as read,
  // gives SET "a" = ? WHERE "id" = ? AND "a" IS ?, bound as new a, id, old a.
  append_key(key, as_read, st);
  return st;
}

}  // namespace rt
