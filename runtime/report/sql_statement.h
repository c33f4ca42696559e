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

// DELETE FROM "table" WHERE "k1" = ? AND ...
sql_statement delete_statement(std::string_view table, const std::vector<bound_column>& key);
// INSERT INTO "table" ("c1", ...) VALUES (?, ...), or DEFAULT VALUES without columns.
sql_statement insert_statement(std::string_view table, const std::vector<bound_column>& values);
// UPDATE "table" SET "c1" = ?, ... WHERE "k1" = ? AND ...; the SET values bind first.
sql_statement update_statement(std::string_view table, const std::vector<bound_column>& sets,
                               const std::vector<bound_column>& key);

}  // namespace rt
