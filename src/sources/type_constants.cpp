// The type table: one row per classic type name, and the standard SQL names
// that have a classic constant of their own (boolean, date, time,
// timestamp, double precision), sorted by name so that a lookup is a binary
// search. Sizes are those a data-access layer reports for a column declared
// without parentheses: the storage size of fixed types, one character for
// char-like types, the 2^31-1 (or 2^30-1 for wide text) of the long types,
// the 16 bytes of a variant.
#include "sources/type_constants.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "core/sorted_table.h"

namespace wendro::sources {
namespace {

struct Row {
  std::string_view name;
  TypeConstants constants;
};

constexpr int32_t kLongSize = 2147483647;
constexpr int32_t kLongWideSize = 1073741823;

constexpr TypeConstants kVariant = {kAdoVariant, 16, 0, 0};

constexpr auto kTypes = std::to_array<Row>({
    {"any", kVariant},
    {"bigint", {kAdoBigInt, 8, 19, 0}},
    {"binary", {kAdoBinary, 1, 0, 0}},
    {"bit", {kAdoBoolean, 1, 1, 0}},
    {"boolean", {kAdoBoolean, 1, 1, 0}},
    {"char", {kAdoChar, 1, 0, 0}},
    {"date", {kAdoDBDate, 6, 10, 0}},
    {"datetime", {kAdoDBTimeStamp, 8, 23, 3}},
    {"decimal", {kAdoNumeric, 19, 18, 0}},
    {"double precision", {kAdoDouble, 8, 15, 0}},
    {"float", {kAdoDouble, 8, 15, 0}},
    {"image", {kAdoLongVarBinary, kLongSize, 0, 0}},
    {"int", {kAdoInteger, 4, 10, 0}},
    {"money", {kAdoCurrency, 8, 19, 4}},
    {"nchar", {kAdoWChar, 1, 0, 0}},
    {"ntext", {kAdoLongVarWChar, kLongWideSize, 0, 0}},
    {"numeric", {kAdoNumeric, 19, 18, 0}},
    {"nvarchar", {kAdoVarWChar, 1, 0, 0}},
    {"real", {kAdoSingle, 4, 7, 0}},
    {"smalldatetime", {kAdoDBTimeStamp, 4, 16, 0}},
    {"smallint", {kAdoSmallInt, 2, 5, 0}},
    {"text", {kAdoLongVarChar, kLongSize, 0, 0}},
    {"time", {kAdoDBTime, 6, 8, 0}},
    {"timestamp", {kAdoDBTimeStamp, 8, 23, 3}},
    {"tinyint", {kAdoTinyInt, 1, 3, 0}},
    {"uniqueidentifier", {kAdoGuid, 16, 0, 0}},
    {"unsigned big int", {kAdoBigInt, 8, 19, 0}},
    {"varbinary", {kAdoVarBinary, 1, 0, 0}},
    {"varchar", {kAdoVarChar, 1, 0, 0}},
});

static_assert(SortedByName(kTypes, &Row::name), "the types must be sorted by name, each once");
static_assert(LowerCaseNames(kTypes, &Row::name), "type names are written in lower case");

bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

}  // namespace

std::optional<TypeConstants> KnownTypeConstants(std::string_view base_name) {
  const Row* row = FindByName(kTypes, &Row::name, base_name);
  if (!row) return std::nullopt;
  return row->constants;
}

TypeConstants NearestTypeConstants(std::string_view base_name, bool has_size) {
  // The order of the tests is SQLite's: "int" wins over "char" ("point"
  // is an integer), text over blob, blob over real.
  // A name that none of the tests classifies has no classic equivalent:
  // a variant, not a guess.
  std::string_view nearest = "any";
  if (Contains(base_name, "int")) {
    nearest = "int";
  } else if (Contains(base_name, "char") || Contains(base_name, "clob") ||
             Contains(base_name, "text")) {
    nearest = has_size ? "varchar" : "text";
  } else if (Contains(base_name, "blob") || base_name.empty()) {
    nearest = has_size ? "varbinary" : "image";
  } else if (Contains(base_name, "real") || Contains(base_name, "floa") ||
             Contains(base_name, "doub")) {
    nearest = "float";
  }
  return *KnownTypeConstants(nearest);
}

TypeConstants TypeConstantsFor(std::string_view base_name, bool has_size) {
  if (auto known = KnownTypeConstants(base_name)) return *known;
  return NearestTypeConstants(base_name, has_size);
}

namespace {

// The numbers between the parentheses, separated by commas; a part that is
// not a number (as in "varchar(max)") ends the list.
void ParseSizes(std::string_view inside, DeclaredType& type) {
  std::optional<int32_t>* slots[] = {&type.first, &type.second};
  for (auto* slot : slots) {
    auto start = inside.find_first_not_of(" \t");
    if (start == std::string_view::npos) return;
    inside.remove_prefix(start);
    if (!inside.empty() && inside.front() == '+') inside.remove_prefix(1);
    int32_t number = 0;
    auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), number);
    if (error != std::errc()) return;
    *slot = number;
    inside.remove_prefix(static_cast<std::size_t>(end - inside.data()));
    auto comma = inside.find(',');
    if (comma == std::string_view::npos) return;
    inside.remove_prefix(comma + 1);
  }
}

}  // namespace

DeclaredType ParseDeclaredType(std::string_view declared) {
  DeclaredType type;
  auto open = declared.find('(');
  std::string_view name = declared.substr(0, open);
  bool in_blank = false;
  for (char c : name) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      in_blank = true;
      continue;
    }
    if (in_blank && !type.base.empty()) type.base += ' ';
    in_blank = false;
    type.base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (type.base == "integer") type.base = "int";
  if (open != std::string_view::npos) {
    auto close = declared.find(')', open);
    ParseSizes(
        declared.substr(open + 1, close == std::string_view::npos ? close : close - open - 1),
        type);
  }
  return type;
}

namespace {

bool IsLengthType(int16_t ado_constant) {
  switch (ado_constant) {
    case kAdoBinary:
    case kAdoChar:
    case kAdoWChar:
    case kAdoVarChar:
    case kAdoLongVarChar:
    case kAdoVarWChar:
    case kAdoLongVarWChar:
    case kAdoVarBinary:
    case kAdoLongVarBinary:
      return true;
    default:
      return false;
  }
}

int16_t Clamp16(int32_t number) {
  return static_cast<int16_t>(std::clamp<int32_t>(number, INT16_MIN, INT16_MAX));
}

}  // namespace

void ApplyDeclaredSizes(const DeclaredType& type, TypeConstants& constants) {
  if (!type.first) return;
  if (IsLengthType(constants.ado_constant)) {
    constants.defined_size = *type.first;
  } else if (constants.ado_constant == kAdoNumeric) {
    constants.precision = Clamp16(*type.first);
    constants.numeric_scale = type.second ? Clamp16(*type.second) : int16_t{0};
  }
}

}  // namespace wendro::sources
