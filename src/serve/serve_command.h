// wendro serve: the preview server and its page.
#pragma once

#include "cli/command_line.h"

namespace wendro::serve {

// Reads the schema and the template, then serves until interrupted.
// Returns the exit status (2 for bad input or a port that cannot be had).
int RunServeCommand(const cli::ServeOptions& options);

}  // namespace wendro::serve
