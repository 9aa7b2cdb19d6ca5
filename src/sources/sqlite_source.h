// The SQLite schema reader.
//
// Reads tables and views in the order they were created, their columns in
// declared order, through SQLite's own catalog (sqlite_schema for the
// names, pragma table_xinfo for the columns, pragma index_list to tell a
// rowid table), never by parsing the SQL text of the definitions. The file
// is opened read-only and is never created.
#pragma once

#include <string>

#include "sources/schema_model.h"

namespace wendro::sources {

// Throws SourceError for a missing file, a file that is not a SQLite
// database, and one that is locked or cannot be read.
Schema ReadSqlite(const std::string& path);

}  // namespace wendro::sources
