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

// The same for an operand known not to be numeric text, with the preset it
// names found beforehand.
Value ResolveOperand(InterpreterState& state, TextView operand, PresetReader preset);

// The fatal "Variable not found" message for the operand, and Empty.
[[gnu::cold]] Value NotFound(InterpreterState& state, TextView operand);

// What an operand that names no variable gives: the preset's value, or
// NotFound. (Inline: most operands are presets.)
inline Value PresetOrNotFound(InterpreterState& state, TextView operand, PresetReader preset) {
  return preset ? preset->read(state) : NotFound(state, operand);
}

// The same for the operands of one expression, one after another, each
// known not to be numeric text and its preset found beforehand. A
// variable's value is read where the store holds it, without a copy: the
// caller must be done with it before anything can call out to the host,
// which might release the store (CancelTrad from under a message).
class OperandReader {
 public:
  explicit OperandReader(InterpreterState& state) : state_(state) {}

  // The value of an operand that is not numeric text. It holds until the
  // next Read.
  const Value& Read(TextView operand, PresetReader preset);

 private:
  InterpreterState& state_;
  Value read_;  // a preset's value, or Empty after a failed lookup
};

}  // namespace wendro
