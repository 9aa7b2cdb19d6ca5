// The built-in functions: pass 1 of the expression pipeline.
#pragma once

#include "vars/interpreter_state.h"

namespace wendro {

// The text with every built-in call replaced by a literal of its result.
Text ExpandFunctions(InterpreterState& state, TextView text);

}  // namespace wendro
