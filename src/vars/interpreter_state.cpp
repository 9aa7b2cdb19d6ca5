// The interpreter state's few services: the error routine and the checked
// access to what CancelTrad may have released.
#include "vars/interpreter_state.h"

#include "vars/variable_store.h"

namespace wendro {

InterpreterState::InterpreterState(std::shared_ptr<Host> h)
    : table(CTable::create()),
      variables(std::make_shared<VariableStore>()),
      host(h ? std::move(h) : Host::Default()),
      locale(host->GetLocale()) {
  if (!locale) locale = Locale::Default();
}

void ReportError(InterpreterState& state, TextView message, bool abort) {
  // The host may run code of its own under the modal message (even
  // CancelTrad); hold it for the length of the call.
  std::shared_ptr<Host> host = state.host;
  host->ShowMessage(Text(message), kIconCritical | kOkOnly, kMessageCaption);
  if (abort) state.aborted = true;
}

namespace {

// A reference of the caller's own to what `held` points at, or a failure
// (91) that names what is missing.
template <class T>
std::shared_ptr<T> Required(const std::shared_ptr<T>& held, TextView missing) {
  if (!held) {
    throw AutomationError(ErrorNumber::ObjectNotSet, u"Object variable not set: " + Text(missing));
  }
  return held;
}

}  // namespace

std::shared_ptr<VariableStore> RequireVariables(const InterpreterState& state) {
  return Required(state.variables,
                  u"the generator's variables were released by CancelTrad; create a new generator");
}

std::shared_ptr<CTable> RequireTable(const InterpreterState& state) {
  return Required(state.table, u"the generator has no Table; assign one before Generate");
}

std::shared_ptr<CFields> RequireFields(const InterpreterState& state) {
  return Required(RequireTable(state)->Fields(), u"the generator's Table has no Fields");
}

}  // namespace wendro
