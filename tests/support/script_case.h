// ScriptCase: one row of a script-level table test, a script and what it
// gives, the Code it writes and the messages it shows in order. Each test
// decides what else a row means (whether it stops the run, say) from those.
#pragma once

#include <ostream>
#include <vector>

#include "wendro/text.h"

namespace wendro::testing {

struct ScriptCase {
  const char16_t* script;
  const char16_t* code;
  std::vector<Text> messages = {};
};

// GoogleTest names a failing row by its script.
inline void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << ToUtf8(c.script);
}

}  // namespace wendro::testing
