// Target-language types (--types FILE): what a template writes for a field
// of each source type.
//
// A JSON object from a source type name to a type text, or to a type text
// with the form it takes when the field accepts nulls:
//
//   {"int": {"type": "int32", "nullable": "sql.NullInt32"},
//    "varchar": "string", "*": "any"}
//
// A name matches the field's StringType without regard to letter case. A
// "*" entry serves every type that has none of its own; without one, a
// type that has no entry is an error naming it, since generated code with
// a guessed type would compile and be wrong.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "wendro/text.h"

namespace wendro::mustache {

class LanguageTypesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LanguageType {
  std::string type;
  std::optional<std::string> nullable;  // absent: the same as type
};

class LanguageTypes {
 public:
  // Reads the text of a types file; `name` (its path) starts every message.
  // Throws LanguageTypesError.
  static LanguageTypes Parse(std::string_view json_text, const std::string& name);

  // The text for a field: the nullable form when it accepts nulls. Throws
  // LanguageTypesError for an unmapped type, naming `field` (Table.Column).
  std::string For(TextView string_type, bool accepts_null, const std::string& field) const;

 private:
  std::string name_;
  std::map<std::string, LanguageType> types_;  // keyed by the lower-case type name
};

}  // namespace wendro::mustache
