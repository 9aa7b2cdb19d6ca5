// PostgreSQL type names as the type table knows them: the aliases and
// spellings a catalog reports, each mapped to its classic name.
#include "sources/postgresql_types.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "core/sorted_table.h"

namespace wendro::sources {
namespace {

struct Alias {
  std::string_view postgresql;
  std::string_view wendro;
};

// Sorted by the PostgreSQL name, for a binary search.
constexpr auto kAliases = std::to_array<Alias>({
    {"bigserial", "bigint"},
    {"bool", "bit"},
    {"boolean", "bit"},
    {"bpchar", "char"},
    {"bytea", "varbinary"},
    {"char", "char"},
    {"character", "char"},
    {"character varying", "varchar"},
    {"decimal", "numeric"},
    {"double precision", "float"},
    {"float4", "real"},
    {"float8", "float"},
    {"int", "int"},
    {"int2", "smallint"},
    {"int4", "int"},
    {"int8", "bigint"},
    {"integer", "int"},
    {"money", "money"},
    {"numeric", "numeric"},
    {"real", "real"},
    {"serial", "int"},
    {"serial2", "smallint"},
    {"serial4", "int"},
    {"serial8", "bigint"},
    {"smallint", "smallint"},
    {"smallserial", "smallint"},
    {"text", "text"},
    {"time", "time without time zone"},
    {"timestamp", "datetime"},
    {"timestamp with time zone", "datetime"},
    {"timestamp without time zone", "datetime"},
    {"timestamptz", "datetime"},
    {"timetz", "time with time zone"},
    {"uuid", "uniqueidentifier"},
    {"varbit", "bit varying"},
    {"varchar", "varchar"},
});

static_assert(SortedByName(kAliases, &Alias::postgresql), "the aliases must be sorted, each once");
static_assert(LowerCaseNames(kAliases, &Alias::postgresql), "aliases are written in lower case");

std::string Lower(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string PostgreSQLTypeName(std::string_view name) {
  std::string lower = Lower(name);
  const Alias* alias = FindByName(kAliases, &Alias::postgresql, std::string_view(lower));
  return alias ? std::string(alias->wendro) : lower;
}

bool IsPostgreSQLSerialName(std::string_view name) {
  std::string lower = Lower(name);
  return lower == "serial" || lower == "serial4" || lower == "serial8" || lower == "bigserial" ||
         lower == "smallserial" || lower == "serial2";
}

}  // namespace wendro::sources
