// The ODBC schema source: reads tables, views and procedures through the
// driver manager's catalog functions (SQLTables, SQLColumns,
// SQLPrimaryKeys, SQLForeignKeys, SQLStatistics, SQLProcedures,
// SQLProcedureColumns), so it reads any database that has a driver. With
// the PostgreSQL driver it reads the server's catalog with the native
// source's queries instead, through the same connection, since the catalog
// functions cannot tell domains, enums, arrays, checks, partitions or an
// extension's objects; with the MariaDB (or MySQL) driver it reads
// information_schema with the native source's queries, as the catalog
// functions cannot tell AUTO_INCREMENT, generated columns, enum labels or
// checks; with the SQLite driver it reads the pragma that lists generated
// columns and defaults as SQLite holds them.
//
// Type names are the driver's TYPE_NAME in lower case; for drivers of
// databases that wendro also reads natively (SQLite, PostgreSQL) they then
// go through the native source's mapping, so a column reads the same either
// way. Tables, columns and parameters come in the order the driver gives
// them; the columns of every table, and the parameters of every procedure,
// are read with one call each; the primary key takes one call per table, as
// ODBC asks for it table by table.
#pragma once

#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::sources {

// `connection` is an ODBC connection string ("DSN=shop" or
// "Driver={...};..."). Only the database schemas in `schema_names` are read,
// or every schema but the system ones when it is empty. Throws SourceError,
// whose message names the data source and never holds a password.
// With the PostgreSQL driver, objects that an extension owns are left out
// unless `include_extensions` is true, as natively.
Schema ReadOdbc(const std::string& connection, const std::vector<std::string>& schema_names,
                bool include_extensions = false);

}  // namespace wendro::sources
