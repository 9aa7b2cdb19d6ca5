// The interpreter state's few services: the error routine and the checked
// access to what CancelTrad may have released.
#include "vars/interpreter_state.h"

#include <atomic>

#include "vars/quote_stand_in.h"
#include "vars/variable_store.h"

namespace wendro {
namespace {

std::atomic<ScriptReading> default_reading{ScriptReading::kFast};

}  // namespace

void SetDefaultScriptReading(ScriptReading reading) {
  default_reading.store(reading);
}

ScriptReading DefaultScriptReading() {
  return default_reading.load();
}

InterpreterState::InterpreterState(std::shared_ptr<Host> h)
    : reading(DefaultScriptReading()),
      variables(std::make_shared<VariableStore>()),
      table(CTable::create()),
      host(h ? std::move(h) : Host::Default()),
      locale(host->GetLocale()) {
  if (!locale) locale = Locale::Default();
}

namespace {

void ShowScriptError(InterpreterState& state, TextView message) {
  // The host may run code of its own under the modal message (even
  // CancelTrad); hold it for the length of the call. Operand text in the
  // message shows its double quotes as written, not their stand-ins.
  std::shared_ptr<Host> host = state.host;
  host->ShowMessage(QuotesRestored(message), kIconCritical | kOkOnly, kMessageCaption);
}

}  // namespace

void ReportErrorAndStop(InterpreterState& state, TextView message) {
  ShowScriptError(state, message);
  state.aborted = true;
}

void ReportErrorAndGoOn(InterpreterState& state, TextView message) {
  ShowScriptError(state, message);
}

void ObjectNotSet(TextView missing) {
  throw AutomationError(ErrorNumber::ObjectNotSet, u"Object variable not set: " + Text(missing));
}

}  // namespace wendro
