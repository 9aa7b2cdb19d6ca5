// wendro schema: prints a database's schema as a schema file.
#pragma once

#include "cli/command_line.h"

namespace wendro::cli {

int RunSchemaCommand(const SchemaOptions& options);

}  // namespace wendro::cli
