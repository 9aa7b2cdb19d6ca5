// The script's variables: two parallel lists of names and values.
//
// Names are compared exactly (letter case counts); numeric text is never a
// name. DeclareVariable and AssignVariable report each refusal through the
// generator's error routine as a fatal error and go on with their remaining
// steps, so one statement may show several messages. Lookups are linear:
// scripts declare few variables.
#pragma once

#include <vector>

#include "vars/interpreter_state.h"

namespace wendro {

class VariableStore {
 public:
  // The value of a name, or nullptr when it is not declared.
  const Value* Find(TextView name) const;
  // Appends a pair (the caller has checked that the name is new).
  void Append(Text name, Value value);
  // Gives a declared name its new value; the pair moves to the end of both
  // lists. Nothing happens for an undeclared name.
  void Replace(TextView name, Value value);
  std::size_t Size() const { return names_.size(); }

 private:
  std::vector<Text> names_;
  std::vector<Value> values_;
};

// Both fail with 91 when CancelTrad released the store before the call; a
// release during the call (from under a modal message) leaves the call its
// own reference.
void DeclareVariable(InterpreterState& state, const Value& name, Value initial);
void AssignVariable(InterpreterState& state, const Value& name, Value value);

}  // namespace wendro
