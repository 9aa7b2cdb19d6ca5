// The schema file: a database's description as JSON, read with --schema and
// printed by `wendro schema`.
//
// Keys are the property names of the object model, exactly as the classes
// spell them, and every key is optional. Reading is strict, because a typo in
// a hand-written schema would otherwise give quietly wrong code: an unknown
// key, a value of the wrong JSON type or a number outside the property's
// range is an error naming the object, the key and the value. Properties are
// set in the class's declared order through its setters, whatever their
// order in the file, so a field's IsPK comes before its IsNull as a host
// would set them.
#pragma once

#include <string>
#include <string_view>

#include "sources/schema_model.h"

namespace wendro::sources {

// Reads the text of a schema file; `name` (its path) starts every message.
// Throws SourceError for invalid JSON (with its line and column) and for
// content that does not describe a schema.
Schema ParseSchemaFile(std::string_view json_text, const std::string& name);

// The schema as a schema file: every property of every object, two-space
// indented, ending with a line break. The members that came after a
// class's first ones (NativeType to ForeignField, Comment, the table's
// lists, ReturnType) are written only when they are not empty or false, so
// a schema that has none of them is written as it was before they came.
// ParseSchemaFile reads it back as the same objects.
std::string FormatSchemaFile(const Schema& schema);

}  // namespace wendro::sources
