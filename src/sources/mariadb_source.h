// The MariaDB/MySQL schema source: reads tables, views, procedures and
// functions through MariaDB's client library, which speaks to MariaDB and
// MySQL servers alike.
//
// The catalog is read from information_schema with the same seven queries
// whatever the number of objects, and the database names travel as bound
// parameters of prepared statements, never inside the SQL text.
#pragma once

#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::sources {

// Reads the schema that `uri` (mysql://... or mariadb://..., see
// mariadb_uri.h) leads to. The password comes from the URI, else from the
// option file the URI names, else from MYSQL_PWD. Only the databases in
// `database_names` are read; when it is empty, the URI's database (or the
// option file's), or every database but the system ones when none is
// named. Objects come ordered by database and name (byte order), columns
// in their declared order. Throws SourceError, whose message names the
// server and never holds a password.
Schema ReadMariaDB(const std::string& uri, const std::vector<std::string>& database_names);

}  // namespace wendro::sources
