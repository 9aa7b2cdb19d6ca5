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

constexpr int32_t kLongSize = 2147483647;

struct OwnType {
  std::string_view name;
  TypeConstants constants;
};

// PostgreSQL's types that the shared table has no row for, or a row of
// other constants (its bytea reads as varbinary, but is unbounded). Sizes of
// the short text types are the longest text form.
constexpr auto kOwnTypes = std::to_array<OwnType>({
    {"cidr", {kAdoVarChar, 43, 0, 0}},
    {"inet", {kAdoVarChar, 43, 0, 0}},
    {"interval", {kAdoVarChar, 49, 0, 0}},
    {"json", {kAdoLongVarChar, kLongSize, 0, 0}},
    {"jsonb", {kAdoLongVarChar, kLongSize, 0, 0}},
    {"macaddr", {kAdoVarChar, 17, 0, 0}},
    {"macaddr8", {kAdoVarChar, 23, 0, 0}},
    {"name", {kAdoVarChar, 63, 0, 0}},
    {"oid", {kAdoUnsignedInt, 4, 10, 0}},
    {"time with time zone", {kAdoDBTime, 6, 8, 0}},
    {"time without time zone", {kAdoDBTime, 6, 8, 0}},
    {"varbinary", {kAdoLongVarBinary, kLongSize, 0, 0}},
    {"xml", {kAdoLongVarChar, kLongSize, 0, 0}},
});

static_assert(SortedByName(kOwnTypes, &OwnType::name), "the types must be sorted, each once");

}  // namespace

TypeConstants PostgreSQLTypeConstants(std::string_view template_name) {
  if (const OwnType* own = FindByName(kOwnTypes, &OwnType::name, template_name))
    return own->constants;
  if (template_name.starts_with("reg")) return {kAdoUnsignedInt, 4, 10, 0};
  if (auto known = KnownTypeConstants(template_name)) return *known;
  return {kAdoVariant, 16, 0, 0};
}

std::string PostgreSQLTypeName(std::string_view name) {
  std::string lower = Lower(name);
  const Alias* alias = FindByName(kAliases, &Alias::postgresql, std::string_view(lower));
  return alias ? std::string(alias->wendro) : lower;
}

}  // namespace wendro::sources
