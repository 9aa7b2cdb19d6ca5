// wendro lint: the linter's warnings about templates, as message lines
// (FILE:LINE:COLUMN: warning: TEXT) on standard error and as JSON lines
// with --messages; also the lint step of generate --lint.
#pragma once

#include <string>

#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/messages_file.h"
#include "jobs/script_lines.h"

namespace wendro::cli {

using jobs::ScriptLines;

// 0 when no template has a warning or without --strict; 1 with --strict
// and a warning; 2 when a template cannot be read.
int RunLintCommand(const LintOptions& options);

// Shows the warnings of one template that is read already; returns how
// many there were.
std::size_t ShowLintWarnings(const std::string& name, const ScriptLines& script, Console& console,
                             MessagesFile& messages);

}  // namespace wendro::cli
