// The template linter: warnings about what a template will do differently
// from what its text suggests, found by reading it without running it.
//
// The language's own rules stay as they are (blocks do not nest, function
// names are called inside quoted text, a misspelt keyword is stepped over);
// the linter points at the places where a template meets one of them. Each
// warning says what the run will do there. None is an error: a template
// with warnings runs as it always did.
#pragma once

#include <cstdint>
#include <vector>

#include "wendro/text.h"

namespace wendro::lint {

struct Warning {
  int32_t position;  // 1-based, in UTF-16 code units, like the generator's CursorPos
  Text text;
};

// Every warning of the template, in the order of their positions.
std::vector<Warning> LintTemplate(TextView script);

}  // namespace wendro::lint
