// The schema a job reads: from a database or a schema file, its types then
// mapped through a type map file. The command and the library's
// ReadSchema both read it here, so they give the same objects and the same
// messages.
#pragma once

#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::jobs {

struct SchemaInput {
  std::string db;           // a database source text, or empty
  std::string schema_file;  // a schema file's path ("-": standard input), or empty
  std::vector<std::string> schema_names;
  std::string type_map;             // a type map file's path, or empty
  bool include_extensions = false;  // PostgreSQL: also the objects an extension owns
  std::string type_map_json = {};   // the type map as JSON text, or empty
};

// Reads the database when `db` is given, else the schema file. The type
// map (a file, or JSON text named "type_map" in messages) is read first,
// so that a mistake in it is found before a database is connected to.
// Throws sources::SourceError with the message to show.
sources::Schema ReadSchemaInput(const SchemaInput& input);

}  // namespace wendro::jobs
