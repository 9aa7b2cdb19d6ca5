// The script's variables: two parallel lists of names and values.
//
// Names are compared exactly (letter case counts); numeric text is never a
// name, and a name is declared once. DeclareVariable and AssignVariable
// report each refusal through the generator's error routine as a fatal error
// and go on with their remaining steps, so one statement may show several
// messages.
//
// Every operand is looked up here before the presets, so the lookup must be
// cheap both for the few variables of a usual script (a linear search over
// them, faster than hashing) and for a script that declares thousands (an
// index, built once the store outgrows the linear search). Most operands
// are presets, not variables: a mask of the names' lengths answers most of
// those misses before any name is compared. The lists are deques: growing
// them moves no name, so the index and the search can view the names in
// place.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "vars/interpreter_state.h"
#include "vars/name_index.h"

namespace wendro {

class VariableStore {
 public:
  VariableStore();

  // The value of a name, or nullptr when it is not declared.
  // (Inline, with the search of the first names: every operand asks.)
  const Value* Find(TextView name) const {
    if (!MayHold(name.size())) return nullptr;
    return index_.Empty() ? FindNear(name) : FindIndexed(name);
  }
  // False when no name of that length is declared, which most lookups of
  // preset names learn here.
  bool MayHold(std::size_t name_length) const { return lengths_ & LengthBit(name_length); }
  // Appends a pair (the caller has checked that the name is new).
  void Append(Text name, Value value);
  // The same, for giving the name its new value. Growing the store keeps
  // the pointer valid.
  Value* Assignable(TextView name) { return const_cast<Value*>(Find(name)); }
  // The text a name holds, moved out and the empty text left; nothing when
  // the name is not declared or holds another kind. For a statement that
  // gives the same name its new value right after.
  std::optional<Text> TakeText(TextView name);
  std::size_t Size() const { return names_.size(); }
  // Room made now for `more` names to come (a script's "var" statements,
  // counted beforehand): a long list of declarations then grows the index
  // once.
  void Expect(std::size_t more) {
    if (names_.size() + more > kLinearSearch) index_.Reserve(names_.size() + more);
  }

 private:
  static uint64_t LengthBit(std::size_t length) {
    return uint64_t{1} << std::min<std::size_t>(length, 63);
  }
  // The newest names first: True and False, declared before any of the
  // script's own, are read less than those.
  const Value* FindNear(TextView name) const {
    const std::size_t n = name.size();
    for (auto near = near_.rbegin(); near != near_.rend(); ++near) {
      if (near->name.size() == n && SameUnits(near->name, name)) {
        return near->value;
      }
    }
    return nullptr;
  }
  const Value* FindIndexed(TextView name) const;
  // True when two names of one length are the same. Unit by unit: short
  // names are the rule, and a library compare costs a call.
  static bool SameUnits(TextView a, TextView b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  std::deque<Text> names_;
  std::deque<Value> values_;
  // Up to this many names a linear search beats hashing the name.
  static constexpr std::size_t kLinearSearch = 8;
  // The first names again, side by side for the linear search, each with
  // its value.
  struct Near {
    TextView name;
    Value* value;
  };
  std::vector<Near> near_;
  // Bit min(length, 63) is set for every name's length.
  uint64_t lengths_ = 0;
  // Name to slot, kept once there are more than kLinearSearch names.
  NameIndex index_;
};

// Both fail with 91 when CancelTrad released the store before the call; a
// release during the call (from under a modal message) leaves the call its
// own reference.
void DeclareVariable(InterpreterState& state, const Value& name, Value initial);
void AssignVariable(InterpreterState& state, const Value& name, Value value);

// True when assigning to `name` can be refused only for its not being
// declared: it is no numeric text under the locale and no protected name.
// A statement that knows this of its name beforehand may assign through
// VariableStore::Assignable and leave only the refusal to AssignVariable.
bool AssignsByNameAlone(TextView name, const Locale& locale);

}  // namespace wendro
