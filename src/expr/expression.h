// The expression pipeline: an expression text is rewritten in three passes.
//
//   1. ExpandFunctions replaces each built-in call by a literal of its result;
//   2. ReduceParentheses replaces each group, innermost first, by a literal
//      of its value (letting the host process its events at every cycle);
//   3. ReduceOperatorChain folds what is left strictly from left to right.
//
// Results travel as literals (see value_text.h), so no type survives a pass.
// ReadExpression is the one place that turns a failure of the platform into
// the script error "Sintax Error, '...'"; everywhere else failures go to the
// caller.
#pragma once

#include "vars/interpreter_state.h"

namespace wendro {

// Reads the expression from `start` up to the terminator in `text` (the
// script when `text` is blank), evaluates it and sets resume_pos to the
// terminator's position. Reports a missing terminator or a failure and
// gives Empty, resume_pos unchanged.
Value ReadExpression(InterpreterState& state, int32_t start, TextView terminator,
                     TextView text = {});

Value EvaluateExpression(InterpreterState& state, TextView text);
Text ReduceParentheses(InterpreterState& state, Text text);
Value ReduceOperatorChain(InterpreterState& state, TextView text);

}  // namespace wendro
