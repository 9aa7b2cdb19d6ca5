// ResolveOperand: the value of one operand of an expression.
//
// The order is fixed: numeric text stands for itself (as text; the operators
// turn it into a number), then the script's variables under the exact text,
// then the preset names in any letter case, else a fatal "Variable not
// found" message and Empty. Nothing is caught here: a failed property read,
// or a store released by CancelTrad, goes to the caller.
#pragma once

#include "vars/interpreter_state.h"
#include "vars/presets.h"

namespace wendro {

Value ResolveOperand(InterpreterState& state, TextView operand);

// The same, with what the operand's text decides found beforehand: whether
// it is numeric text in the run's locale, and the preset it names.
Value ResolveOperand(InterpreterState& state, TextView operand, bool numeric, PresetReader preset);

}  // namespace wendro
