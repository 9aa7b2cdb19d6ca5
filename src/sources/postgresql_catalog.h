// Reading the catalog of a PostgreSQL database into a Schema, over any
// connection that runs a query: libpq natively, or the PostgreSQL ODBC
// driver, so that both give the same schema by construction.
//
// Five queries read everything, whatever the number of objects: the
// relations with their columns, the foreign keys, the indexes and the
// checks of every table, and the routines with their parameters. Each
// returns one row per column (or parameter, or key column), ordered so that
// the rows of one object follow each other; the reader starts a new
// descriptor whenever the object changes. An object with no columns still
// gives one row, with null column data, through the left joins.
//
// Each query binds two parameters, never pasted into its text: $1, the
// schema names as a text[] literal (null for all but the system ones), and
// $2, whether objects that an extension owns are read.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::sources {

// The rows of one query's result, read by column name.
class CatalogResult {
 public:
  virtual ~CatalogResult() = default;
  virtual int Rows() const = 0;
  virtual bool IsNull(int row, std::string_view column) const = 0;
  virtual std::string Text(int row, std::string_view column) const = 0;
};

// Runs one query with its two parameter values (nullopt for a null); throws
// SourceError when it fails.
using RunCatalogQuery = std::function<std::unique_ptr<CatalogResult>(
    const std::string& sql, const std::array<std::optional<std::string>, 2>& parameters)>;

// Adds the objects of the catalog to `schema`, and what follows from their
// keys and indexes (CompleteRelations).
void ReadPostgreSQLCatalog(const RunCatalogQuery& run, const std::vector<std::string>& schema_names,
                           bool include_extensions, Schema& schema);

}  // namespace wendro::sources
