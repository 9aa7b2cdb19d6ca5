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

#include <string>

#include "cli/command_line.h"
#include "project/project_file.h"

namespace wendro::cli {

// A job's options: its settings in the project file, with the command
// line's flags that apply to every job.
GenerateOptions OptionsOf(const project::JobSettings& settings,
                          const GenerateOptions& command_line);

// The same text for the jobs that read the same database (or schema file)
// the same way, so that they share one schema.
std::string SourceKey(const SourceOptions& source);

int RunProjectCommand(const GenerateOptions& command_line);

}  // namespace wendro::cli
