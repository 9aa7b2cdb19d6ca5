// The built-in functions: pass 1 of the expression pipeline.
#pragma once

#include "vars/interpreter_state.h"

namespace wendro {

// The text with every built-in call replaced by a literal of its result.
Text ExpandFunctions(InterpreterState& state, TextView text);

// The name of the built-in call, with its "(", that stands at the 1-based
// position of the text (letter case ignored); empty when none does.
TextView BuiltInNameAt(TextView text, int32_t pos);

}  // namespace wendro
