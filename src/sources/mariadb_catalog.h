// Reading information_schema of a MariaDB or MySQL server into a Schema,
// over any connection that runs a query: MariaDB's client library
// natively, or the MariaDB ODBC driver, so that both give the same schema
// by construction.
//
// Seven queries read everything, whatever the number of objects: objects,
// columns, indexes, foreign keys, checks, routines and parameters. The
// rows are grouped under their object on the client. Every query filters
// on the database names as '?' marks, one per name, which the connection
// binds as texts: a name never becomes part of the SQL text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sources/mariadb_rows.h"
#include "sources/schema_model.h"

namespace wendro::sources {

// Runs one query, binding `parameters` to its '?' marks in order; throws
// SourceError (or an error the caller turns into one) when it fails.
using RunMariaDBCatalogQuery =
    std::function<MariaDBRows(std::string_view sql, const std::vector<std::string>& parameters)>;

// What the queries depend on: the two servers keep check constraints in
// different places, and MySQL keeps them only from 8.0.16 on.
struct MariaDBServerKind {
  bool is_mariadb = true;
  unsigned long version = 0;  // major * 10000 + minor * 100 + patch
};

// Adds the objects of the databases in `database_names` to `schema` (when
// it is empty: the connection's database, or every database but the
// system ones when it has none), and what follows from their keys and
// indexes (CompleteRelations). Objects come ordered by database and name
// (byte order), columns in their declared order.
void ReadMariaDBCatalog(const RunMariaDBCatalogQuery& run, MariaDBServerKind server,
                        const std::vector<std::string>& database_names, Schema& schema);

}  // namespace wendro::sources
