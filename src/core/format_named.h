// The named formats: names that stand for a whole pattern, matched without
// regard to letter case. Most are a pattern of the pattern language (some
// of them the locale's own); General Number and General Date are the
// general text forms of a number and of a date.
#pragma once

#include <optional>

#include "wendro/locale.h"
#include "wendro/text.h"

namespace wendro {

struct NamedFormat {
  enum Kind : uint8_t { Pattern, GeneralNumber, GeneralDate } kind = Pattern;
  Text pattern;  // for Pattern
};

std::optional<NamedFormat> FindNamedFormat(TextView name, const Locale& locale);

// The locale's currency form as a pattern: the symbol as a literal where
// the locale puts it, grouping and two decimals ("\"$\"#,##0.00" for en_US).
Text CurrencyPattern(const Locale& locale);

}  // namespace wendro
