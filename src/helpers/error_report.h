// The error report of the helper class: the modal message that the members
// which catch their own failures show instead of failing back to the host.
//
// Its text is "Error: [", the failure's number in decimal, "] " and the
// failure's message; it has an OK button and the icon the member names, and
// it is captioned with the component's application title.
#pragma once

#include "wendro/error.h"
#include "wendro/host.h"

namespace wendro {

// The caption of the component's own messages.
inline constexpr char16_t kApplicationTitle[] = u"Wendro";

// "Error: [number] message".
Text ErrorReportText(int32_t number, const Text& message);

// Shows the report of a failure, or of the error a host recorded.
void ShowErrorReport(Host& host, const AutomationError& failure, int32_t icon);
void ShowErrorReport(Host& host, const RecordedError& error, int32_t icon);

}  // namespace wendro
