// wendro schema: the schema read from --db, printed as a schema file.
#include "cli/schema_command.h"

#include <iostream>

#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/inputs.h"
#include "cli/selection.h"
#include "sources/schema_file.h"

namespace wendro::cli {

// Reads the schema, narrows it to the named objects and prints it on standard output. The text is
// formatted whole before printing, so an input or source error leaves standard output empty.
int RunSchemaCommand(const SchemaOptions& options) {
  Console console = Console::ForStandardError(true);
  try {
    sources::Schema schema = ReadSchema(options.source);
    // Without names SelectObjects returns just the tables, which would drop views and procedures
    // here.
    if (!options.source.tables.empty()) {
      schema = KeepOnly(schema, SelectObjects(schema, options.source.tables));
    }
    std::cout << sources::FormatSchemaFile(schema) << std::flush;
    return kExitOk;
  } catch (const InputError& error) {
    console.Error(error.what());
    return kExitBadInput;
  } catch (const sources::SourceError& error) {
    console.Error(error.what());
    return kExitBadInput;
  }
}

}  // namespace wendro::cli
