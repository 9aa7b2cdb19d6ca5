// MariaDB and MySQL column types in the classic data-access terms.
//
// A column keeps the server's own type name (information_schema's
// DATA_TYPE: "int", "varchar", "tinyint", "longtext"), so a template sees
// the type as it was declared: tinyint(1) stays a tinyint, never a boolean
// guess. The type constant follows the type and its UNSIGNED flag (int is
// 3, int unsigned 19, bigint unsigned 21); lengths, precision and scale come
// from the catalog where it states them, else they are the type's usual
// ones, as the other sources give them. A type the table does not know
// reads as varchar when the catalog gives it a length, else as the nearest
// classic type by its name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sources/type_constants.h"

namespace wendro::sources {

// What information_schema says about the type of a column or parameter.
struct MariaDBType {
  std::string data_type;              // DATA_TYPE, any letter case
  std::string column_type;            // COLUMN_TYPE, or DTD_IDENTIFIER of a parameter
  std::optional<int64_t> max_length;  // CHARACTER_MAXIMUM_LENGTH
  std::optional<int64_t> precision;   // NUMERIC_PRECISION
  std::optional<int64_t> scale;       // NUMERIC_SCALE
};

struct MariaDBTypeFacts {
  std::string name;  // the StringType: DATA_TYPE in lower case
  TypeConstants constants;
};

MariaDBTypeFacts MariaDBTypeFactsOf(const MariaDBType& type);

// The labels of an enum(...) or set(...) column type, in declared order,
// with doubled quotes and backslash escapes undone; none for other types.
std::vector<std::string> EnumLabels(std::string_view column_type);

}  // namespace wendro::sources
