// The one place where a database source turns what its catalog says about a
// column or parameter into a CField.
//
// Every source maps its own type names first (to "int", "varchar", ...);
// from that name this fills ADOConstantValue and the usual sizes from the
// shared type table, and the sizes the catalog states replace them. Fields
// are set in the order a host sets them: IsPK before IsNull, so a key
// column reads as not nullable.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sources/type_constants.h"
#include "wendro/schema.h"

namespace wendro::sources {

struct ColumnFacts {
  std::string name;
  std::string type;  // the template type name, already mapped
  std::optional<int32_t> size;
  std::optional<int16_t> precision;
  std::optional<int16_t> scale;
  // The type's constants and sizes, when the source worked them out itself;
  // they then replace all of the above sizes.
  std::optional<TypeConstants> constants;
  bool is_pk = false;
  bool nullable = true;
  bool is_identity = false;
  enmTypeParam param = enmTypeParam::NoParam;  // not NoParam: a procedure parameter
  // What the catalog says beyond the type (the members of the same names).
  std::string native_type;
  std::string default_value;
  std::string comment;
  bool is_computed = false;
  bool is_array = false;
  std::vector<Text> enum_values;
};

std::shared_ptr<CField> MakeField(const ColumnFacts& facts);

}  // namespace wendro::sources
