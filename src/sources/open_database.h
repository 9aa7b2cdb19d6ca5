// Picks the schema reader for a --db source text and reads the schema.
//
// The source text says which kind of database it names: "sqlite:PATH", or a
// plain path ending in .db, .sqlite or .sqlite3, is a SQLite file; a
// postgresql:// (or postgres://) URI or a libpq key=value text is a
// PostgreSQL server; a mysql:// or mariadb:// URI is a MariaDB or MySQL
// server; "odbc:CONNECTION-STRING" is read through ODBC. Each
// reader fills the same Schema, so the command never needs to know which
// database it talks to.
#pragma once

#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::sources {

struct DatabaseOptions {
  // Servers with several schemas: read only these (all but the system ones
  // when empty; for MariaDB/MySQL, whose schemas are its databases, the
  // URI's database). SQLite has one schema and ignores them.
  std::vector<std::string> schema_names;
  // Also read the objects that an extension owns (PostgreSQL).
  bool include_extensions = false;
};

// Reads every table and view of the database the source names. Throws
// SourceError when the source names no kind of database this build reads,
// or when the database cannot be opened or read.
Schema ReadDatabase(const std::string& source, const DatabaseOptions& options);

}  // namespace wendro::sources
