// The start-up's check of the database file, made before anything connects to it: SQLite's
// quick check (every page of every table and index read and checked, no index compared with
// its table) on a read-only connection, so that a damaged file is reported instead of opening
// as an empty program. Nothing is written to the file, and nothing is made beside it unless
// another program's log is there already.
#pragma once

#include <optional>
#include <string>

namespace rt {

// Why the database file `path` cannot be used: the first line of the quick check when it finds
// damage, SQLite's error when the file cannot be read as a database, or "no tables" for a
// database without any. Nothing when the database is whole, and nothing when there is no such
// file (connecting says that).
std::optional<std::string> database_damage(const std::string& path);

}  // namespace rt
