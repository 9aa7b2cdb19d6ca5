// Format by pattern: numbers and dates written with the pattern language
// that hosts store in their settings.
//
// Numbers: 0 (digit or zero), # (digit or nothing), . (decimal separator),
// , (group separators between digit placeholders; a division by a thousand
// after the last one), % (times a hundred), E+ E- e+ e- (scientific form).
// Dates: d dd ddd dddd ddddd dddddd w ww m mm mmm mmmm q y yy yyyy h hh n nn
// s ss AM/PM am/pm A/P a/p, with / and : for the locale's separators and m
// after h or hh meaning minutes; weeks start on Sunday and week 1 holds
// 1 January. Both: up to four sections separated by ";" (positive,
// negative, zero, null), literal text in double quotes or after a
// backslash, and any other character as it is. The named formats (General
// Number, Currency, Fixed, Standard, Percent, Scientific, Yes/No,
// True/False, On/Off, General Date, Long Date, Medium Date, Short Date, Long
// Time, Medium Time, Short Time) match without regard to case. Rounding is
// half away from zero. Separators, month and day names and the currency
// form come from the locale.
#pragma once

#include "wendro/locale.h"
#include "wendro/text.h"
#include "wendro/value.h"

namespace wendro {

// A value formatted with a pattern. The empty pattern gives the general
// text form. Numbers (booleans, integers, single, double, currency and
// numeric text) follow a number pattern, dates a date pattern; a date with
// a pattern that has digit placeholders is written as its serial number,
// and a number with a pattern that has only date placeholders as the date
// of that serial number. Null and Empty take the fourth section, or give
// the empty text. Text that is not a number is returned as it is.
// Failures: 13 for objects, errors and arrays; 6 for a number outside the
// date range written as a date.
Text FormatByPattern(const Value& value, TextView pattern, const Locale& locale);

// A date with a date pattern (its first section; no named formats).
Text FormatDate(Date date, TextView pattern, const Locale& locale);

}  // namespace wendro
