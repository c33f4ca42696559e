// The start-up's check of the database file, made before anything connects to it: whether it
// is there and may be written, whether another program keeps readers out, then SQLite's quick
// check (every page of every table and index read and checked, no index compared with its
// table) on a read-only connection, so that a damaged file is reported instead of opening as
// an empty program. Nothing is written to the file, and nothing is made beside it unless
// another program's log is there already.
#pragma once

#include <optional>
#include <string>

namespace rt {

// Whether another program (or a connection of this one) holds a lock on the file that keeps
// readers out: a write in progress, or a connection in exclusive locking mode that wrote.
// Tells without taking a lock or opening the file as a database. Call it while this process
// has no connection to the file: closing the descriptor it reads the locks through drops every
// lock the process holds on the file.
bool database_held(const std::string& path);

// What start-up finds, in the order it looks.
enum class database_state {
  whole,
  missing,           // no such file
  read_only_file,    // nothing could be saved to it
  read_only_folder,  // nor could the log and index beside it be made
  held,              // another program keeps readers out (see database_held)
  not_a_database,    // not SQLite's format, or a database without any table
  damaged,           // the quick check's first finding
};

struct database_report {
  database_state state = database_state::whole;
  // For not_a_database and damaged: the first line of the quick check's finding, SQLite's
  // error when the file cannot be read as a database, or "no tables".
  std::string finding;
};

// The state of the database file `path`: nothing is written to the file, and nothing made
// beside it unless another program's log is there already.
database_report check_database(const std::string& path);

}  // namespace rt
