// The lexical layer of format patterns, shared by the number and the date
// formatters: sections separated by ";" and literal text (in double quotes,
// or one character after a backslash), which no placeholder reading may
// see through.
#pragma once

#include <vector>

#include "wendro/text.h"

namespace wendro {

struct PatternChar {
  char16_t c;
  bool literal;  // quoted or escaped: written as it is
};
using PatternSection = std::vector<PatternChar>;

// The sections of a pattern: at most four (positive, negative, zero, null);
// a ";" after the fourth section's start belongs to it. An unclosed quote
// runs to the end of the pattern.
std::vector<PatternSection> ReadSections(TextView pattern);

// True when the section holds a digit placeholder (0 or #) outside literals.
bool HasDigitPlaceholder(const PatternSection& section);

// True when the section holds a date or time placeholder outside literals.
bool HasDatePlaceholder(const PatternSection& section);

}  // namespace wendro
