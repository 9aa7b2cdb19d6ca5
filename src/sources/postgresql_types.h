// PostgreSQL type names as the templates know them.
//
// The native source hands in the catalog's SQL name (format_type: "integer",
// "character varying"); the PostgreSQL ODBC driver reports the internal name
// ("int4", "varchar"). Both spellings meet in one table here, so the two
// sources give a column the same StringType.
#pragma once

#include <string>
#include <string_view>

namespace wendro::sources {

// The template type name for a PostgreSQL type name (either spelling, any
// letter case): "integer" and "int4" give "int", "boolean" gives "bit",
// "timestamp with time zone" gives "datetime". A type without a natural
// equivalent keeps PostgreSQL's SQL name in lower case ("int8" gives
// "bigint", "jsonb" stays "jsonb").
std::string PostgreSQLTypeName(std::string_view name);

// True for the serial pseudo-types that the ODBC driver may report in place
// of the integer type of a column with a sequence default.
bool IsPostgreSQLSerialName(std::string_view name);

}  // namespace wendro::sources
