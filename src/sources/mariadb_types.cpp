// One row per server type name, sorted for a binary search. A fixed type
// the shared type table also has (datetime, date, time, the integers) takes
// its sizes from there, so the sources agree; the others their storage
// size. A length the catalog gives replaces the
// size of character, binary, text, blob and enum types, and the catalog's
// precision and scale replace those of the exact numbers. A length beyond
// 2^31-1 (longtext, longblob) is the largest DefinedSize there is.
#include "sources/mariadb_types.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace wendro::sources {
namespace {

constexpr int32_t kLongSize = 2147483647;

enum class Sizing {
  kFixed,    // the row's sizes
  kInteger,  // the row's size, the catalog's precision (20 digits for bigint unsigned)
  kLength,   // the catalog's length
  kDecimal,  // the catalog's precision and scale
  kBits,     // bit(n): n bits in (n+7)/8 bytes
  kLabels,   // enum and set: the longest label
};

struct Row {
  std::string_view name;
  TypeConstants constants;
  int16_t unsigned_constant;  // for a column declared UNSIGNED; 0: the same
  Sizing sizing;
};

constexpr int16_t kAdoUnsignedTinyInt = 17;
constexpr int16_t kAdoUnsignedSmallInt = 18;
constexpr int16_t kAdoUnsignedInt = 19;
constexpr int16_t kAdoUnsignedBigInt = 21;
constexpr int16_t kAdoSignedTinyInt = 16;

constexpr TypeConstants kDateTime = {kAdoDBTimeStamp, 8, 23, 3};
constexpr TypeConstants kText = {kAdoLongVarChar, kLongSize, 0, 0};
constexpr TypeConstants kBlob = {kAdoLongVarBinary, kLongSize, 0, 0};

constexpr auto kTypes = std::to_array<Row>({
    {"bigint", {kAdoBigInt, 8, 19, 0}, kAdoUnsignedBigInt, Sizing::kInteger},
    {"binary", {kAdoBinary, 1, 0, 0}, 0, Sizing::kLength},
    {"bit", {kAdoBinary, 1, 1, 0}, 0, Sizing::kBits},
    {"blob", kBlob, 0, Sizing::kLength},
    {"char", {kAdoChar, 1, 0, 0}, 0, Sizing::kLength},
    {"date", {kAdoDBDate, 6, 10, 0}, 0, Sizing::kFixed},
    {"datetime", kDateTime, 0, Sizing::kFixed},
    {"decimal", {kAdoNumeric, 19, 18, 0}, 0, Sizing::kDecimal},
    {"double", {kAdoDouble, 8, 15, 0}, 0, Sizing::kFixed},
    {"enum", {kAdoVarChar, 1, 0, 0}, 0, Sizing::kLabels},
    {"float", {kAdoSingle, 4, 7, 0}, 0, Sizing::kFixed},
    {"geometry", kBlob, 0, Sizing::kFixed},
    {"geometrycollection", kBlob, 0, Sizing::kFixed},
    {"int", {kAdoInteger, 4, 10, 0}, kAdoUnsignedInt, Sizing::kInteger},
    {"json", kText, 0, Sizing::kFixed},
    {"linestring", kBlob, 0, Sizing::kFixed},
    {"longblob", kBlob, 0, Sizing::kLength},
    {"longtext", kText, 0, Sizing::kLength},
    {"mediumblob", kBlob, 0, Sizing::kLength},
    {"mediumint", {kAdoInteger, 3, 7, 0}, kAdoUnsignedInt, Sizing::kInteger},
    {"mediumtext", kText, 0, Sizing::kLength},
    {"multilinestring", kBlob, 0, Sizing::kFixed},
    {"multipoint", kBlob, 0, Sizing::kFixed},
    {"multipolygon", kBlob, 0, Sizing::kFixed},
    {"point", kBlob, 0, Sizing::kFixed},
    {"polygon", kBlob, 0, Sizing::kFixed},
    {"set", {kAdoVarChar, 1, 0, 0}, 0, Sizing::kLabels},
    {"smallint", {kAdoSmallInt, 2, 5, 0}, kAdoUnsignedSmallInt, Sizing::kInteger},
    {"text", kText, 0, Sizing::kLength},
    {"time", {kAdoDBTime, 6, 8, 0}, 0, Sizing::kFixed},
    {"timestamp", kDateTime, 0, Sizing::kFixed},
    {"tinyblob", kBlob, 0, Sizing::kLength},
    {"tinyint", {kAdoSignedTinyInt, 1, 3, 0}, kAdoUnsignedTinyInt, Sizing::kInteger},
    {"tinytext", kText, 0, Sizing::kLength},
    {"uuid", {kAdoGuid, 16, 0, 0}, 0, Sizing::kFixed},
    {"varbinary", {kAdoVarBinary, 1, 0, 0}, 0, Sizing::kLength},
    {"varchar", {kAdoVarChar, 1, 0, 0}, 0, Sizing::kLength},
    {"year", {kAdoSmallInt, 1, 4, 0}, 0, Sizing::kFixed},
});

static_assert(std::is_sorted(kTypes.begin(), kTypes.end(),
                             [](const Row& a, const Row& b) { return a.name < b.name; }));

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

int32_t ClampSize(int64_t size) {
  return static_cast<int32_t>(std::clamp<int64_t>(size, 0, kLongSize));
}
int16_t Clamp16(int64_t number) {
  return static_cast<int16_t>(std::clamp<int64_t>(number, INT16_MIN, INT16_MAX));
}

const Row* Find(std::string_view name) {
  auto it = std::lower_bound(kTypes.begin(), kTypes.end(), name,
                             [](const Row& row, std::string_view key) { return row.name < key; });
  return it != kTypes.end() && it->name == name ? &*it : nullptr;
}

// Labels are UTF-8; a size counts characters, as the catalog's lengths do.
std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool IsUnsigned(std::string_view column_type) {
  return Lower(column_type).find("unsigned") != std::string::npos;
}

void ApplySizing(const Row& row, const MariaDBType& type, TypeConstants& constants) {
  switch (row.sizing) {
    case Sizing::kFixed:
      break;
    case Sizing::kInteger:
      if (type.precision) constants.precision = Clamp16(*type.precision);
      break;
    case Sizing::kLength:
      if (type.max_length) constants.defined_size = ClampSize(*type.max_length);
      break;
    case Sizing::kDecimal:
      if (type.precision) constants.precision = Clamp16(*type.precision);
      if (type.scale) constants.numeric_scale = Clamp16(*type.scale);
      break;
    case Sizing::kBits:
      if (type.precision) {
        constants.precision = Clamp16(*type.precision);
        constants.defined_size = ClampSize((*type.precision + 7) / 8);
      }
      break;
    case Sizing::kLabels: {
      std::vector<std::string> labels = EnumLabels(type.column_type);
      std::size_t longest = 0;
      for (const std::string& label : labels) longest = std::max(longest, CharacterCount(label));
      // A type given without its labels ("enum") reads as long as its longest value.
      constants.defined_size =
          ClampSize(labels.empty() ? type.max_length.value_or(0) : static_cast<int64_t>(longest));
      break;
    }
  }
}

}  // namespace

MariaDBTypeFacts MariaDBTypeFactsOf(const MariaDBType& type) {
  MariaDBTypeFacts facts;
  facts.name = Lower(type.data_type);
  const Row* row = Find(facts.name);
  if (!row) {
    // A type of a newer server: one with a character length (inet6, a
    // plugin's type) reads as text of that length, others by their name.
    if (type.max_length) {
      facts.constants = *KnownTypeConstants("varchar");
      facts.constants.defined_size = ClampSize(*type.max_length);
    } else {
      facts.constants = NearestTypeConstants(facts.name, false);
    }
    return facts;
  }
  facts.constants = row->constants;
  if (row->unsigned_constant && IsUnsigned(type.column_type))
    facts.constants.ado_constant = row->unsigned_constant;
  ApplySizing(*row, type, facts.constants);
  return facts;
}

std::vector<std::string> EnumLabels(std::string_view column_type) {
  std::vector<std::string> labels;
  std::string lower = Lower(column_type.substr(0, column_type.find('(')));
  if (lower != "enum" && lower != "set") return labels;
  std::size_t i = column_type.find('(');
  while (i != std::string_view::npos && i < column_type.size()) {
    i = column_type.find('\'', i);
    if (i == std::string_view::npos) break;
    std::string label;
    for (++i; i < column_type.size(); ++i) {
      char c = column_type[i];
      if (c == '\'' && i + 1 < column_type.size() && column_type[i + 1] == '\'') {
        label += '\'';
        ++i;
      } else if (c == '\\' && i + 1 < column_type.size()) {
        label += column_type[++i];
      } else if (c == '\'') {
        break;
      } else {
        label += c;
      }
    }
    labels.push_back(std::move(label));
    ++i;
  }
  return labels;
}

}  // namespace wendro::sources
