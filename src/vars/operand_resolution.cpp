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

Value NotFound(InterpreterState& state, TextView operand) {
  ReportErrorAndStop(state, u"Variable not found, '" + Text(operand) + u"'");
  return Value();
}

}  // namespace

Value ResolveOperand(InterpreterState& state, TextView operand) {
  if (IsNumericText(operand, *state.locale)) return Value(Text(operand));
  if (std::optional<Value> v = VariableOperand(state, operand)) return std::move(*v);
  if (std::optional<Value> preset = ReadPreset(state, operand)) return std::move(*preset);
  return NotFound(state, operand);
}

Value ResolveOperand(InterpreterState& state, TextView operand, bool numeric, PresetReader preset) {
  if (numeric) return Value(Text(operand));
  if (const Value* v = RequireVariables(state)->Find(operand)) return *v;
  if (preset) return preset(state);
  return NotFound(state, operand);
}

const Value& OperandReader::Read(TextView operand, PresetReader preset) {
  if (const Value* v = RequireVariables(state_)->Find(operand)) return *v;
  read_ = preset ? preset(state_) : NotFound(state_, operand);
  return read_;
}

}  // namespace wendro
