// The order of the work: every input is read and checked first (template,
// schema, selection, file names, the output folder, the messages file), so
// that bad input ends with status 2 before any run; then the job runs and
// each result is handed on in selection order (generate_job.h). Without
// --template the project file's jobs run instead (project_command.h).
#include "cli/generate_command.h"

#include <filesystem>
#include <iostream>

#include "cli/cancellation.h"
#include "cli/exit_status.h"
#include "cli/generate_job.h"
#include "cli/inputs.h"
#include "cli/project_command.h"
#include "jobs/job_error.h"
#include "project/project_file.h"

namespace wendro::cli {

int RunGenerateCommand(const GenerateOptions& o) {
  if (o.template_path.empty()) {
    std::error_code error;
    if (!o.project.empty() || std::filesystem::exists(project::kProjectFileName, error)) {
      return RunProjectCommand(o);
    }
    // As the option parser says it of any required option.
    std::cerr << "wendro: error: --template is required\n"
                 "Run 'wendro generate --help' to see the options.\n";
    return kExitBadInput;
  }
  Console console = Console::ForStandardError(o.quiet);
  CatchInterrupt();
  try {
    if (!o.project.empty()) {
      throw InputError("--project runs a project's jobs: leave out --template");
    }
    GenerateJob job(o);
    sources::Schema schema = ReadSchema(o.source);
    job.Prepare(schema);
    OutputSummary summary;
    int status = job.Run(console, {&summary});
    if (job.WroteFiles() && !o.quiet) console.Line(summary.Text());
    return status;
  } catch (const InputError& error) {
    console.EndProgress();
    console.Error(error.what());
    return kExitBadInput;
  } catch (const jobs::JobError& error) {
    console.EndProgress();
    console.Error(error.what());
    return kExitBadInput;
  }
}

}  // namespace wendro::cli
