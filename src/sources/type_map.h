// A team's own type mapping (--type-map FILE), applied to a schema after the
// source's mapping: a JSON object from a type name to the StringType and
// ADOConstantValue its fields get instead, such as
//
//   {"jsonb": {"StringType": "text", "ADOConstantValue": 201},
//    "date":  {"StringType": "datetime"}}
//
// A key names the type as the source gave it (the field's StringType: "int"
// for a PostgreSQL integer, "jsonb" for jsonb), matched without regard to
// letter case. A mapping that gives a StringType but no ADOConstantValue
// takes the constant of its new type when the shared type table knows it.
// Sizes stay as the source read them. Reading is strict: anything but
// those two keys, a value of the wrong type or a constant outside 16 bits is
// an error, since a typo would otherwise give quietly wrong code.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sources/schema_model.h"

namespace wendro::sources {

struct TypeMapping {
  std::optional<Text> string_type;
  std::optional<int16_t> ado_constant;
};

// Keyed by the lower-case source type name.
using TypeMap = std::map<Text, TypeMapping>;

// Reads the text of a type map file; `name` (its path) starts every
// message. Throws SourceError for invalid JSON and content that is not a
// type map.
TypeMap ParseTypeMap(std::string_view json_text, const std::string& name);

// Maps the type of every field of every table, view and procedure.
void ApplyTypeMap(const TypeMap& map, Schema& schema);

}  // namespace wendro::sources
