// Format by pattern: numbers and dates written with the pattern language
// that hosts store in their settings.
#pragma once

#include "wendro/locale.h"
#include "wendro/text.h"
#include "wendro/value.h"

namespace wendro {

// A date with a date/time pattern: d dd m mm yy yyyy h hh n nn s ss and
// AM/PM; "/" and ":" stand for the locale's separators; m after h or hh
// means minutes.
Text FormatDate(Date date, TextView pattern, const Locale& locale);

}  // namespace wendro
