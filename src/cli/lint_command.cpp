// Every template is read and linted in the order given; one that cannot be
// read is reported and the others are still linted, so one run of the
// command lists everything there is to mend.
#include "cli/lint_command.h"

#include <algorithm>

#include "cli/exit_status.h"
#include "cli/inputs.h"
#include "cli/message_format.h"
#include "lint/lint.h"

namespace wendro::cli {

std::size_t ShowLintWarnings(const std::string& name, const ScriptLines& script, Console& console,
                             MessagesFile& messages) {
  const std::vector<lint::Warning> warnings = lint::LintTemplate(script.Script());
  for (const lint::Warning& w : warnings) {
    const LineColumn where = script.At(w.position);
    console.Message(name + ":" + std::to_string(where.line) + ":" + std::to_string(where.column),
                    "warning: " + OneLineText(w.text));
    messages.Write(LintWarningJson(name, where, w.position, w.text));
  }
  return warnings.size();
}

int RunLintCommand(const LintOptions& o) {
  Console console = Console::ForStandardError(true);
  int status = kExitOk;
  try {
    MessagesFile messages(o.messages_file, true);
    std::size_t warnings = 0;
    for (const std::string& path : o.templates) {
      try {
        ScriptLines script(ReadTemplate(path));
        warnings += ShowLintWarnings(TemplateName(path), script, console, messages);
      } catch (const InputError& error) {
        console.Error(error.what());
        status = kExitBadInput;
      }
    }
    if (auto problem = messages.Problem()) {
      console.Error(*problem);
      status = kExitBadInput;
    }
    if (o.strict && warnings > 0) status = std::max<int>(status, kExitStopped);
  } catch (const InputError& error) {
    console.Error(error.what());
    return kExitBadInput;
  }
  return status;
}

}  // namespace wendro::cli
