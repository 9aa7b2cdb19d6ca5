// The variable store and its five messages.
#include "vars/variable_store.h"

#include <algorithm>
#include <array>

namespace wendro {
namespace {

// The names a script may declare but never assign.
constexpr std::array<TextView, 7> kProtectedNames = {
    u"velt.ip", u"velt.host", u"velt.systemfolder", u"velt.crlf", u"velt.path", u"True", u"False"};

bool IsProtected(TextView name) {
  return std::find(kProtectedNames.begin(), kProtectedNames.end(), name) != kProtectedNames.end();
}

// A name travels as a text value; a reader that failed hands in Empty,
// which names the empty text. Numbers are constants: a numeric name is
// reported with the message that `before` and `after` make around it, and
// the operation goes on with its other checks. The name is viewed in the
// value, or in `spelled` for a value of another kind.
TextView CheckedName(InterpreterState& state, const Value& name, Text& spelled, TextView before,
                     TextView after) {
  const Locale& locale = *state.locale;
  TextView text;
  if (name.Kind() == ValueKind::Text) {
    text = name.AsText();
  } else if (!name.IsEmpty()) {
    spelled = GeneralText(name, locale);
    text = spelled;
  }
  if (IsNumericText(text, locale))
    ReportErrorAndStop(state, Text(before) + Text(text) + Text(after));
  return text;
}

}  // namespace

VariableStore::VariableStore() {
  near_.reserve(kLinearSearch);
}

const Value* VariableStore::FindIndexed(TextView name) const {
  std::optional<std::size_t> slot =
      index_.Find(name, [this](std::size_t i) -> TextView { return names_[i]; });
  return slot ? &values_[*slot] : nullptr;
}

void VariableStore::Append(Text name, Value value) {
  names_.push_back(std::move(name));
  values_.push_back(std::move(value));
  if (near_.size() < kLinearSearch) near_.push_back({names_.back(), &values_.back()});
  lengths_ |= LengthBit(names_.back().size());
  if (names_.size() == kLinearSearch + 1) {
    for (std::size_t i = 0; i < names_.size(); ++i) index_.Insert(names_[i], i);
  } else if (names_.size() > kLinearSearch) {
    index_.Insert(names_.back(), names_.size() - 1);
  }
}

std::optional<Text> VariableStore::TakeText(TextView name) {
  Value* value = Assignable(name);
  if (!value || value->Kind() != ValueKind::Text) return std::nullopt;
  return std::move(value->AsText());
}

bool AssignsByNameAlone(TextView name, const Locale& locale) {
  return !IsNumericText(name, locale) && !IsProtected(name);
}

void DeclareVariable(InterpreterState& state, const Value& name, Value initial) {
  std::shared_ptr<VariableStore> store = RequireVariables(state);
  Text spelled;
  constexpr TextView kBefore = u"Numbers are constants, ";
  constexpr TextView kAfter = u" cannot be a variable.";
  TextView text = CheckedName(state, name, spelled, kBefore, kAfter);
  if (store->Find(text)) {
    ReportErrorAndStop(state, u"Variable already exits, '" + Text(text) + u"'.");
    return;
  }
  store->Append(Text(text), std::move(initial));
}

void AssignVariable(InterpreterState& state, const Value& name, Value value) {
  std::shared_ptr<VariableStore> store = RequireVariables(state);
  Text spelled;
  // The message's parts are constants: a view of a bare literal would
  // count its characters at every assignment.
  constexpr TextView kBefore = u"Numbers are constants, cannnot change the value of ";
  constexpr TextView kAfter = u".";
  TextView text = CheckedName(state, name, spelled, kBefore, kAfter);
  Value* slot = store->Assignable(text);
  if (!slot) ReportErrorAndStop(state, u"Variable not found, '" + Text(text) + u"'");
  if (IsProtected(text)) {
    ReportErrorAndStop(
        state,
        u"Warning! You cannot edit Velt preset variables!  You tried to edit " + Text(text) + u".");
  }
  if (slot) *slot = std::move(value);
}

}  // namespace wendro
