// Operand resolution: numbers, variables, presets, in that order.
#include "vars/operand_resolution.h"

#include "vars/presets.h"
#include "vars/variable_store.h"

namespace wendro {

Value ResolveOperand(InterpreterState& state, TextView operand) {
  if (IsNumericText(operand, *state.locale)) return Value(Text(operand));
  {
    std::shared_ptr<VariableStore> store = RequireVariables(state);
    if (const Value* v = store->Find(operand)) return *v;
  }
  if (std::optional<Value> preset = ReadPreset(state, operand)) return std::move(*preset);
  ReportErrorAndStop(state, u"Variable not found, '" + Text(operand) + u"'");
  return Value();
}

}  // namespace wendro
