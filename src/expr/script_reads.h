// The texts that statements take out of the script between a start and
// the terminator that a search found, as the reads of the interpreter and
// the script analysis both take them.
#pragma once

#include <cstdint>

#include "wendro/text.h"

namespace wendro {

// A name or condition: the text from `start` (below 1 counts as 1) up to
// the terminator at `end`, trimmed, with any placeholder a host wrote into
// the script replaced (see value_text.h).
Text StatementText(TextView script, int32_t start, int32_t end);

// An expression: the same text untrimmed.
Text ExpressionText(TextView script, int32_t start, int32_t end);

}  // namespace wendro
