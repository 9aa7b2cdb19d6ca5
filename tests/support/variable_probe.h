// What a test reads of a run's variables: whether a name is declared and
// its value. The run itself only declares, assigns and resolves; these
// reads serve the tests that look into the store directly.
#pragma once

#include "vars/interpreter_state.h"
#include "vars/variable_store.h"

namespace wendro {

inline bool VariableExists(const InterpreterState& state, TextView name) {
  return RequireVariables(state)->Find(name) != nullptr;
}

// The stored value, or Empty when the name is not declared.
inline Value VariableValue(const InterpreterState& state, TextView name) {
  const Value* v = RequireVariables(state)->Find(name);
  return v ? *v : Value();
}

}  // namespace wendro
