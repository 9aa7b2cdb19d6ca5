// Reading the schema and the type map of a job.
#include "jobs/schema_input.h"

#include <stdexcept>

#include "jobs/whole_file.h"
#include "sources/open_database.h"
#include "sources/schema_file.h"
#include "sources/type_map.h"

namespace wendro::jobs {
namespace {

// Builds a job's schema in three steps: the type map is parsed from JSON text or from a file, the
// schema is read from a database or a schema file, and the map is then applied to that schema in
// place. A failed file read leaves here as a SourceError whose suffix tells which of the two
// inputs was meant.
sources::TypeMap ReadTypeMap(const std::string& path, const std::string& json) {
  if (!json.empty()) {
    if (!path.empty()) {
      throw sources::SourceError(
          "the type map is given twice, as a file and as text; give one of them");
    }
    return sources::ParseTypeMap(json, "type_map");
  }
  // With neither form given the map is empty, and ReadSchemaInput still applies it.
  if (path.empty()) return {};
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::runtime_error& error) {
    throw sources::SourceError(std::string(error.what()) + " (the type map)");
  }
  return sources::ParseTypeMap(text, path);
}

sources::Schema ReadUnmappedSchema(const SchemaInput& input) {
  try {
    if (!input.db.empty()) {
      sources::DatabaseOptions options;
      options.schema_names = input.schema_names;
      options.include_extensions = input.include_extensions;
      return sources::ReadDatabase(input.db, options);
    }
    std::string name = input.schema_file == "-" ? "<stdin>" : input.schema_file;
    return sources::ParseSchemaFile(ReadWholeFile(input.schema_file), name);
  } catch (const sources::SourceError&) {
    // Passed on as it is: the handler below would add "(the schema file)" even to a database's
    // message.
    throw;
  } catch (const std::runtime_error& error) {
    throw sources::SourceError(std::string(error.what()) + " (the schema file)");
  }
}

}  // namespace

sources::Schema ReadSchemaInput(const SchemaInput& input) {
  sources::TypeMap type_map = ReadTypeMap(input.type_map, input.type_map_json);
  sources::Schema schema = ReadUnmappedSchema(input);
  sources::ApplyTypeMap(type_map, schema);
  return schema;
}

}  // namespace wendro::jobs
