// CMPG required-input checks: walk a list of a form's controls, stop at the
// first one left empty, tell the user and put the focus on it.
//
// Both checks share one walk: the hourglass is shown while it runs, entries
// are visited from index 0 to the list's upper bound with a 64-bit index (so
// no length of list overflows it, and an empty list passes), and the mouse
// pointer is restored on every way out. Any failure inside (an entry that is
// no control or lacks a member, an index below the list's lower bound) is
// shown as the error report with the exclamation icon and makes the check
// false.
#include <functional>

#include "helpers/control_members.h"
#include "helpers/error_report.h"
#include "wendro/cmpg.h"

namespace wendro {
namespace {

// The control at an index of the list; 9 outside its bounds.
ObjectRef EntryAt(const ValueArray& list, int64_t index) {
  const int64_t offset = index - list.lower;
  if (offset < 0 || offset >= static_cast<int64_t>(list.items.size())) {
    throw AutomationError(ErrorNumber::SubscriptOutOfRange);
  }
  return ToObject(list.items[static_cast<std::size_t>(offset)]);
}

// True when every entry passes; otherwise prompts, focuses the first entry
// that is missing its input and returns false.
bool CheckRequired(CMPG& self, const Value& list,
                   const std::function<bool(const ObjectRef&, const Locale&)>& is_missing) {
  Host& host = self.GetHost();
  const Locale& locale = *host.GetLocale();
  host.SetMousePointer(kPointerHourglass);
  bool passed = true;
  try {
    const ValueArray& entries = list.AsArray();
    for (int64_t i = 0; i <= entries.Upper(); ++i) {
      ObjectRef control = EntryAt(entries, i);
      if (!is_missing(control, locale)) continue;
      host.ShowMessage(self.Mensaje(), kOkOnly | kIconInformation, self.TituloMensaje());
      if (ReadBoolean(control, u"Enabled", locale)) CallMethod(control, u"SetFocus");
      passed = false;
      break;
    }
  } catch (const AutomationError& failure) {
    ShowErrorReport(host, failure, kIconExclamation);
    passed = false;
  }
  host.SetMousePointer(kPointerDefault);
  return passed;
}

}  // namespace

bool CMPG::CamposRequeridos(Value& strCampos) {
  return CheckRequired(*this, strCampos, [](const ObjectRef& control, const Locale& locale) {
    return ReadBoolean(control, u"Visible", locale) &&
           TrimSpaces(ReadText(control, u"Text", locale)).empty();
  });
}

bool CMPG::CombosRequeridos(Value& NCombos) {
  return CheckRequired(*this, NCombos, [](const ObjectRef& control, const Locale& locale) {
    return ReadInteger32(control, u"ListIndex", locale) < 0;
  });
}

}  // namespace wendro
