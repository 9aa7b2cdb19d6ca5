// The library's ReadSchema, ReadSchemaFile and WriteSchemaFile: the
// command's reading and selection, with failures as AutomationError.
#include "wendro/sources.h"

#include <algorithm>
#include <fstream>

#include "jobs/job_error.h"
#include "jobs/object_selection.h"
#include "jobs/schema_input.h"
#include "sources/schema_file.h"
#include "wendro/error.h"

namespace wendro {
namespace {

// Reads a schema, narrows it to the objects that the options choose and returns them as
// SchemaObjects; writing goes the other way, through a Schema that is formatted as text.
// ReadSchema and ReadSchemaFile differ in the input fields they fill and then share ReadAndSelect,
// which turns a std::runtime_error from reading or selecting into an AutomationError. Descriptors
// are shared pointers, so the returned lists point at the objects that were read, not at copies.
template <class Descriptor>
std::vector<std::shared_ptr<Descriptor>> Chosen(
    const std::vector<std::shared_ptr<Descriptor>>& from,
    const std::vector<jobs::SelectedObject>& chosen) {
  std::vector<std::shared_ptr<Descriptor>> kept;
  for (const auto& descriptor : from) {
    // Compares pointers, not names. The outer loop runs over `from`, so its order is kept: {A, B,
    // C} with C and A chosen gives {A, C}.
    if (std::any_of(chosen.begin(), chosen.end(), [&](const jobs::SelectedObject& object) {
          return object.descriptor == descriptor;
        })) {
      kept.push_back(descriptor);
    }
  }
  return kept;
}

SchemaObjects Select(const sources::Schema& schema, const SchemaOptions& options) {
  jobs::SelectionRequest request;
  // Without kinds in the options, the request keeps its own default.
  if (!options.kinds.empty()) request.kinds = jobs::ParseKinds(options.kinds);
  request.tables = options.tables;
  request.include = options.include;
  request.exclude = options.exclude;
  std::vector<jobs::SelectedObject> chosen = jobs::SelectObjects(schema, request);

  SchemaObjects result;
  // Copies just the settings part that both types share; the lists are filled below with the
  // chosen objects.
  static_cast<GeneratorSettings&>(result) = schema;
  // This list mixes the kinds in the order SelectObjects gave, while the three lists below follow
  // the schema's order.
  for (const jobs::SelectedObject& object : chosen) result.objects.push_back(object.descriptor);
  result.tables = Chosen(schema.tables, chosen);
  result.views = Chosen(schema.views, chosen);
  result.procedures = Chosen(schema.procedures, chosen);
  return result;
}

SchemaObjects ReadAndSelect(const jobs::SchemaInput& input, const SchemaOptions& options) {
  try {
    return Select(jobs::ReadSchemaInput(input), options);
  } catch (const std::runtime_error& error) {  // SourceError, JobError
    throw AutomationError(ErrorNumber::InvalidProcedureCall, FromUtf8(error.what()));
  }
}

}  // namespace

SchemaObjects ReadSchema(const std::string& source, const SchemaOptions& options) {
  if (source.empty()) {
    throw AutomationError(ErrorNumber::InvalidProcedureCall,
                          u"no database to read: give a source such as sqlite:shop.db");
  }
  // Filled by position, so this must match the field order of SchemaInput.
  return ReadAndSelect({source, "", options.schema_names, options.type_map_file,
                        options.include_extensions, options.type_map_json},
                       options);
}

SchemaObjects ReadSchemaFile(const std::string& path, const SchemaOptions& options) {
  if (path.empty()) {
    throw AutomationError(ErrorNumber::InvalidProcedureCall,
                          u"no schema file to read: give its path");
  }
  // The schema names and the extension flag matter to a database read alone, so the options'
  // values for them are not passed on.
  return ReadAndSelect({"", path, {}, options.type_map_file, false, options.type_map_json},
                       options);
}

void WriteSchemaFile(const std::string& path, const SchemaObjects& schema) {
  sources::Schema model;
  static_cast<GeneratorSettings&>(model) = schema;
  model.tables = schema.tables;
  model.views = schema.views;
  model.procedures = schema.procedures;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << sources::FormatSchemaFile(model);
  // Closing flushes the last buffered bytes, so the test below also catches a write that fails
  // this late, as well as a failed open.
  file.close();
  if (!file) {
    throw AutomationError(ErrorNumber::PathFileAccess,
                          FromUtf8("cannot write " + path + " (the schema file)"));
  }
}

}  // namespace wendro
