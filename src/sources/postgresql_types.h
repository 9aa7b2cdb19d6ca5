// PostgreSQL type names as the templates know them.
//
// The native source hands in the catalog's SQL name (format_type: "integer",
// "character varying"); the PostgreSQL ODBC driver reports the internal name
// ("int4", "varchar"). Both spellings meet in one table here, so the two
// sources give a column the same StringType.
#pragma once

#include <string>
#include <string_view>

#include "sources/type_constants.h"

namespace wendro::sources {

// The template type name for a PostgreSQL type name (either spelling, any
// letter case): "integer" and "int4" give "int", "boolean" gives "bit",
// "timestamp with time zone" gives "datetime". A type without a natural
// equivalent keeps PostgreSQL's SQL name in lower case ("int8" gives
// "bigint", "jsonb" stays "jsonb").
std::string PostgreSQLTypeName(std::string_view name);

// The data-access constants of a PostgreSQL type, by its template name
// (what PostgreSQLTypeName gives): the classic ones of the shared table, and
// PostgreSQL's own that have one (bytea is a long binary, json, jsonb and
// xml long text, inet, cidr, macaddr, interval and name short text, oid and
// the reg* types unsigned integers). Anything else is a variant. Arrays,
// enums and sizes are the caller's.
TypeConstants PostgreSQLTypeConstants(std::string_view template_name);

// The array flag that ADO adds to an array's element constant.
constexpr int16_t kAdoArray = 0x2000;

}  // namespace wendro::sources
