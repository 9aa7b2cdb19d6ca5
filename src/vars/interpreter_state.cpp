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

namespace {

[[noreturn, gnu::cold]] void ObjectNotSet(TextView missing) {
  throw AutomationError(ErrorNumber::ObjectNotSet, u"Object variable not set: " + Text(missing));
}

// A reference of the caller's own to what `held` points at, or a failure
// (91) that names what is missing. The text comes as the literal itself, so
// its length is known when compiling rather than counted at every call.
template <class T, std::size_t N>
const std::shared_ptr<T>& Required(const std::shared_ptr<T>& held, const char16_t (&missing)[N]) {
  if (!held) ObjectNotSet(TextView(missing, N - 1));
  return held;
}

}  // namespace

const std::shared_ptr<VariableStore>& RequireVariables(const InterpreterState& state) {
  return Required(state.variables,
                  u"the generator's variables were released by CancelTrad; create a new generator");
}

const std::shared_ptr<CTable>& RequireTable(const InterpreterState& state) {
  return Required(state.table, u"the generator has no Table; assign one before Generate");
}

const std::shared_ptr<CFields>& RequireFields(const InterpreterState& state) {
  return Required(RequireTable(state)->Fields(), u"the generator's Table has no Fields");
}

}  // namespace wendro
