// Dates formatted by pattern: the section is read left to right; each run
// of one placeholder letter (letter case ignored) is a token, literals and
// other characters are copied.
#pragma once

#include "core/format_pattern.h"
#include "wendro/locale.h"
#include "wendro/value.h"

namespace wendro {

Text FormatDateSection(Date date, const PatternSection& section, const Locale& locale);

}  // namespace wendro
