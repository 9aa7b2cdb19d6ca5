// The PostgreSQL schema source: reads tables, views, functions and
// procedures through libpq.
//
// The catalog is read with five queries whatever the number of objects
// (relations with their columns, foreign keys, indexes, checks, routines
// with their parameters), so a large database reads in the time of five
// round trips.
// Schema names travel as a bound parameter, never inside the SQL text.
#pragma once

#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::sources {

// Reads the schema that `connection` (a libpq URI or key/value text) leads
// to; the password may come from it, PGPASSWORD or ~/.pgpass, as libpq does.
// Only the database schemas in `schema_names` are read, or every schema but
// the system ones when it is empty. Objects come ordered by schema and name
// (byte order), columns in their declared order. Throws SourceError, whose
// message names the server and never holds a password.
// Objects that an extension owns (its functions, views, tables) are left out
// unless `include_extensions` is true.
Schema ReadPostgreSQL(const std::string& connection, const std::vector<std::string>& schema_names,
                      bool include_extensions = false);

// True for a libpq key/value connection text: one that starts with a
// keyword libpq knows followed by '=' ("host=db01 dbname=shop").
bool IsPostgreSQLKeyValueText(const std::string& text);

}  // namespace wendro::sources
