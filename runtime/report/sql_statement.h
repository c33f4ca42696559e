// The statements the report control writes its pending changes with: DELETE, INSERT and
// UPDATE of one table, rows found by their key columns. Every value is a bound parameter and
// every name a quoted identifier, so no value or name ever changes the statement's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/sql/transaction.h"

namespace rt {

// A statement's text with its values in the order of its "?" marks.
struct sql_statement {
  std::string sql;
  std::vector<sql_value> binds;
};

// A column of the update table (its name in the database) with the value it binds.
struct bound_column {
  std::string name;
  sql_value value;
};

// "name" with every quote doubled.
std::string quote_identifier(std::string_view name);

// DELETE FROM "table" WHERE "k1" = ? AND ... AND "c1" IS ? AND ...: the key finds the row,
// and each column of `as_read` must still hold its value (null-safe: IS), so that a row
// another program changed since it was read is not hit.
sql_statement delete_statement(std::string_view table, const std::vector<bound_column>& key,
                               const std::vector<bound_column>& as_read = {});
// INSERT INTO "table" ("c1", ...) VALUES (?, ...), or DEFAULT VALUES without columns.
sql_statement insert_statement(std::string_view table, const std::vector<bound_column>& values);
// UPDATE "table" SET "c1" = ?, ... WHERE "k1" = ? AND ... AND "c1" IS ? AND ...; the SET
// values bind first, then the key, then the values as read.
sql_statement update_statement(std::string_view table, const std::vector<bound_column>& sets,
                               const std::vector<bound_column>& key,
                               const std::vector<bound_column>& as_read = {});

}  // namespace rt
