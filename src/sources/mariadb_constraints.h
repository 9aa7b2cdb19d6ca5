// A MariaDB/MySQL table's indexes, foreign keys and checks, built from the
// rows of their information_schema queries (see mariadb_source.cpp): one
// row per key column, the rows of one index or key together and in key
// order. Each row names its table by database and name; rows of tables
// that were not read are skipped.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "sources/mariadb_rows.h"
#include "wendro/schema.h"

namespace wendro::sources {

// The tables read, by database and name.
using MariaDBTables = std::map<std::pair<std::string, std::string>, std::shared_ptr<CTable>>;

// Rows of object_schema, object_name, index_name, non_unique, column_name;
// the index named PRIMARY is the primary key.
void AddMariaDBIndexes(const MariaDBRows& rows, const MariaDBTables& tables);

// Rows of object_schema, object_name, constraint_name, column_name,
// referenced_schema, referenced_table, referenced_column, update_rule,
// delete_rule.
void AddMariaDBForeignKeys(const MariaDBRows& rows, const MariaDBTables& tables);

// Rows of object_schema, object_name, constraint_name, check_clause.
void AddMariaDBChecks(const MariaDBRows& rows, const MariaDBTables& tables);

}  // namespace wendro::sources
