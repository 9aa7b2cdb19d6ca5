// JobError: a job that cannot run as asked (a selector that selects
// nothing, an ambiguous name, a file-name pattern that is not valid).
//
// The text says what was asked and what to do instead; the command shows it
// after "wendro: error: " and ends with the status of bad input, before
// anything is written.
//
// Such a text quotes names from the schema (tables, owners, routines) and
// patterns from the command line or a project file, which may hold any
// byte. It is kept with its control characters escaped: what() is a C
// string, so a NUL in a name would end the message there, and every front
// end (the command, the preview server, a library caller) can then show it
// as it is without a raw ESC or line break reaching a terminal or log.
#pragma once

#include <stdexcept>
#include <string>

#include "core/control_escapes.h"

namespace wendro::jobs {

class JobError : public std::runtime_error {
 public:
  explicit JobError(const std::string& text) : std::runtime_error(EscapeControlCharacters(text)) {}
};

}  // namespace wendro::jobs
