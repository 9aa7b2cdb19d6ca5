// wendro generate: reads the template and the schema, runs the batch and
// writes the results (standard output or --out), returning the exit status.
#pragma once

#include "cli/command_line.h"

namespace wendro::cli {

int RunGenerateCommand(const GenerateOptions& options);

}  // namespace wendro::cli
