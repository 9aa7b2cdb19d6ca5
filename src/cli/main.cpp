// The wendro command: parses the command line and runs the command asked
// for; each command returns the exit status.
#include <algorithm>
#include <iostream>
#include <variant>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/generate_command.h"
#include "cli/lint_command.h"
#include "cli/schema_command.h"
#include "cli/words_command.h"
#include "serve/serve_command.h"

namespace {

struct Run {
  int operator()(const wendro::cli::GenerateOptions& o) const {
    return wendro::cli::RunGenerateCommand(o);
  }
  int operator()(const wendro::cli::SchemaOptions& o) const {
    return wendro::cli::RunSchemaCommand(o);
  }
  int operator()(const wendro::cli::WordsOptions& o) const {
    return wendro::cli::RunWordsCommand(o.amount, std::cout, std::cerr);
  }
  int operator()(const wendro::cli::LintOptions& o) const { return wendro::cli::RunLintCommand(o); }
  int operator()(const wendro::cli::ServeOptions& o) const {
    return wendro::serve::RunServeCommand(o);
  }
  int operator()(int status) const { return status; }
};

// Code that never reached standard output (a full disk, a closed file) must
// not pass for a success: the status is at least that of an unwritable file.
int CheckedOutput(int status) {
  std::cout.flush();
  if (std::cout) return status;
  std::cerr << "wendro: error: cannot write to standard output; check the file or pipe it goes "
               "to (a full disk, a closed reader)\n";
  return std::max<int>(status, wendro::cli::kExitBadInput);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return CheckedOutput(
        std::visit(Run{}, wendro::cli::ParseCommandLine(argc, argv, std::cout, std::cerr)));
  } catch (const std::exception& error) {
    // Only what no command foresaw (running out of memory, a thread that
    // cannot start) gets here.
    std::cerr << "wendro: error: " << error.what() << "\n";
    return wendro::cli::kExitBadInput;
  }
}
