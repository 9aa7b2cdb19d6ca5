// ReadArgument: one argument of a built-in call.
//
// The argument runs from `start` to its terminator ("," or ")"), skipping
// literals and one level of parentheses, so an argument may hold one group
// or one call whose own arguments hold none. A terminator that the keyword
// search cannot find shows "Expected '" + terminator without stopping the
// run. When no terminator ends the argument, the result is Empty with no
// resume position: the caller goes on at the end of the text.
#pragma once

#include <optional>

#include "vars/interpreter_state.h"

namespace wendro {

struct Argument {
  Value text;                     // the trimmed argument text, or Empty
  std::optional<int32_t> resume;  // one past its terminator, when found
};

Argument ReadArgument(InterpreterState& state, int32_t start, TextView terminator, TextView text);

}  // namespace wendro
