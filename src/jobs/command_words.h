// Cutting a command text into words as a POSIX shell would, without
// running a shell: blanks part words; 'single quotes' keep everything
// inside as it is; "double quotes" keep blanks, and a backslash in them
// takes the next ", \, $ or ` as it is; outside quotes a backslash takes
// any next character as it is. Nothing else of the shell's language is
// read: no variables, globs, pipes or redirections, so text that reaches a
// command (a file path from a table name) can never run another one.
#pragma once

#include <string>
#include <vector>

namespace wendro::jobs {

// Throws JobError for an unclosed quote or a text without words; `what`
// names the text in the message ("--post").
std::vector<std::string> SplitCommandWords(const std::string& text, const std::string& what);

}  // namespace wendro::jobs
