// wendro generate without --template: every job of the project file
// (wendro.toml in the current folder, or --project FILE).
//
// Every job is read and checked first (the project file, then each job's
// templates and options, then each schema, read once per source for all
// the jobs that use it, then each job's objects and files), so a mistake
// anywhere ends the command with status 2 before any job writes. Then the
// jobs run in the order of the file; each that writes files has its
// summary line, and a total line ends the run. The exit status is the
// worst of the jobs'.
#pragma once

#include "cli/command_line.h"

namespace wendro::cli {

int RunProjectCommand(const GenerateOptions& command_line);

}  // namespace wendro::cli
