// The three translations of a field's SQL type name: its column
// declaration (varchar(50)), the data type name used in generated code
// (String) and the prefix of generated variable names (str).
//
// One table of 23 type names serves all three, matched without regard to
// letter case; a name outside it gives the empty text. Only the prefix trims
// the name first, so " int " has the prefix "lng" but no data type name and
// no declaration.
#pragma once

#include "wendro/dispatch.h"
#include "wendro/text.h"

namespace wendro {

// The declaration of the field at `field_index` of the descriptor's Fields,
// reached by member name (Fields, Item, StringType, DefinedSize,
// NumericScale, Precision), so any object that offers them works. Failures
// (no such member, no such field) go to the caller.
Text TranslateTypeSQL(const ObjectRef& descriptor, int16_t field_index);

// The same declaration from a field's values given directly, for readers
// that hold the field itself (the presets, the Mustache data model).
Text DeclareType(TextView type, int32_t defined_size, int32_t precision, int32_t scale);

// Appends the declaration DeclareType gives (nothing for an unknown type).
void AppendTypeDeclaration(Text& out, TextView type, int32_t defined_size, int32_t precision,
                           int32_t scale);

Text DataTypeName(TextView sql_type);
Text DataTypePrefix(TextView sql_type);

}  // namespace wendro
