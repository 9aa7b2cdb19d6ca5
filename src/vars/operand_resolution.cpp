// Operand resolution: numbers, variables, presets, in that order.
#include "vars/operand_resolution.h"

#include "vars/presets.h"
#include "vars/variable_store.h"

namespace wendro {

namespace {

// The value of a script variable of that name, if there is one.
std::optional<Value> VariableOperand(const InterpreterState& state, TextView operand) {
  std::shared_ptr<VariableStore> store = RequireVariables(state);
  if (const Value* v = store->Find(operand)) return *v;
  return std::nullopt;
}

}  // namespace

Value NotFound(InterpreterState& state, TextView operand) {
  // This only marks the run aborted, so control still returns to the caller, which must cope with
  // Empty until the loop stops.
  ReportErrorAndStop(state, u"Variable not found, '" + Text(operand) + u"'");
  return Value();
}

Value ResolveOperand(InterpreterState& state, TextView operand) {
  if (IsNumericText(operand, *state.locale)) return Value(Text(operand));
  if (std::optional<Value> v = VariableOperand(state, operand)) return std::move(*v);
  // A variable stored as db.name hides the preset of that name, while DB.NAME still reaches the
  // preset, since only presets ignore letter case.
  if (std::optional<Value> preset = ReadPreset(state, operand)) return std::move(*preset);
  return NotFound(state, operand);
}

Value ResolveOperand(InterpreterState& state, TextView operand, PresetReader preset) {
  if (const Value* v = RequireVariables(state)->Find(operand)) return *v;
  return PresetOrNotFound(state, operand, preset);
}

const Value& OperandReader::Read(TextView operand, PresetReader preset) {
  if (const Value* v = RequireVariables(state_)->Find(operand)) return *v;
  // This overwrites the value an earlier preset read returned by reference, so a caller that needs
  // two operands at once must copy the first or use a second reader.
  read_ = PresetOrNotFound(state_, operand, preset);
  return read_;
}

}  // namespace wendro
