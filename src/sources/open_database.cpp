// The source text is never echoed in an error: it may hold a password.
#include "sources/open_database.h"

#include "sources/mariadb_source.h"
#include "sources/mariadb_uri.h"
#include "sources/odbc_source.h"
#include "sources/postgresql_source.h"
#include "sources/sqlite_source.h"

namespace wendro::sources {
namespace {

// Case-sensitive, so "shop.DB" does not match ".db". The size test must come first: for a text
// shorter than the suffix the subtraction would wrap around and compare would throw
// std::out_of_range.
bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

constexpr std::string_view kSqlitePrefix = "sqlite:";
constexpr std::string_view kOdbcPrefix = "odbc:";

}  // namespace

// The first test that matches picks the reader and returns, so the order of the tests decides when
// a source fits more than one.
Schema ReadDatabase(const std::string& source, const DatabaseOptions& options) {
  // Only the prefix is cut off, so "sqlite:shop.data" opens "shop.data" whatever its ending.
  if (source.starts_with(kSqlitePrefix)) return ReadSqlite(source.substr(kSqlitePrefix.size()));
  if (source.starts_with("postgresql://") || source.starts_with("postgres://") ||
      IsPostgreSQLKeyValueText(source)) {
    return ReadPostgreSQL(source, options.schema_names, options.include_extensions);
  }
  if (IsMariaDBUri(source)) return ReadMariaDB(source, options.schema_names);
  if (source.starts_with(kOdbcPrefix))
    return ReadOdbc(source.substr(kOdbcPrefix.size()), options.schema_names,
                    options.include_extensions);
  // Must stay after the other forms: "odbc:Driver=SQLite3;Database=shop.db" also ends in .db and
  // would be opened as a file path.
  if (EndsWith(source, ".db") || EndsWith(source, ".sqlite") || EndsWith(source, ".sqlite3")) {
    return ReadSqlite(source);
  }
  throw SourceError(
      "--db names no kind of database wendro reads; give sqlite:PATH or a path ending in .db, "
      ".sqlite or .sqlite3, a postgresql:// URI or libpq key=value text, a mysql:// or mariadb:// "
      "URI, or "
      "odbc:CONNECTION-STRING");
}

}  // namespace wendro::sources
