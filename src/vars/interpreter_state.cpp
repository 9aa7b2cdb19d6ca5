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

std::shared_ptr<VariableStore> RequireVariables(const InterpreterState& state) {
  if (!state.variables) {
    throw AutomationError(ErrorNumber::ObjectNotSet,
                          u"Object variable not set: the generator's variables were released "
                          u"by CancelTrad; create a new generator");
  }
  return state.variables;
}

std::shared_ptr<CTable> RequireTable(const InterpreterState& state) {
  if (!state.table) {
    throw AutomationError(ErrorNumber::ObjectNotSet,
                          u"Object variable not set: the generator has no Table; assign one "
                          u"before Generate");
  }
  return state.table;
}

}  // namespace wendro
