// Numbers formatted by pattern.
//
// A section is laid out once into its parts: the integer placeholders with
// the literals among them, the decimal point, the fraction placeholders,
// the exponent and the literals around them; the number's digits are then
// poured into the placeholders from the decimal point outwards. "0" writes
// a digit or a zero, "#" a digit or nothing; the integer placeholder
// furthest left takes every digit that has no placeholder of its own.
// Commas between integer placeholders ask for group separators; commas
// after the last integer placeholder divide by a thousand each. Each "%"
// multiplies by a hundred. E+ E- e+ e- write the number in scientific form,
// with as many integer digits as there are integer placeholders.
#pragma once

#include "core/decimal_digits.h"
#include "core/format_pattern.h"
#include "wendro/locale.h"

namespace wendro {

// The number with one section. With `sign`, a negative number that does
// not round to zero is written with a leading "-".
Text FormatNumberSection(DecimalDigits number, const PatternSection& section, bool sign,
                         const Locale& locale);

// The number with the section that its sign picks: with one section, every
// number (negatives with a "-"); with two, the second for negatives; with
// three or more, the third for zero. An empty negative or zero section
// falls back to the first.
Text FormatNumberSections(const DecimalDigits& number, const std::vector<PatternSection>& sections,
                          const Locale& locale);

}  // namespace wendro
