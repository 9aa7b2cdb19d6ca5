// How a shown message is written: as a line on standard error, and as a
// JSON object per line in the --messages file.
#pragma once

#include <string>

#include "jobs/run_host.h"

namespace wendro::cli {

using jobs::LineColumn;
using jobs::ShownMessage;

// "FILE:LINE:COLUMN", the place a message line starts with; control
// characters in FILE escaped as OneLineText escapes them.
std::string MessagePlace(const std::string& file, const ShownMessage& message);

// The message text on one line, every control character escaped: a line
// break is written as the two characters \n, a carriage return as \r, a
// NUL as \0, ESC as \x1b, NEL as \u0085 (core/control_escapes.h).
std::string OneLineText(const Text& text);

// {"file": ..., "line": N, "column": N, "position": N, "caption": ...,
//  "icon": ..., "text": ...}; the text exactly as shown, control characters
// JSON-encoded, bytes of the file name that are not UTF-8 as U+FFFD.
std::string MessageJson(const std::string& file, const ShownMessage& message);

// {"file": ..., "line": N, "column": N, "position": N, "severity":
//  "warning", "text": ...}: a warning of the linter.
std::string LintWarningJson(const std::string& file, LineColumn where, int32_t position,
                            const Text& text);

// The name of a message style's icon: "critical", "question",
// "exclamation", "information", or "none".
std::string IconName(int32_t style);

}  // namespace wendro::cli
