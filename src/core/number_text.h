// The general text form of numbers, shared by the value conversion and the
// template engine's output.
#pragma once

#include <cstdint>

#include "wendro/text.h"

namespace wendro {

// A double with at most `significant` significant digits and no trailing
// zeros: plain decimal notation for magnitudes from 1E-5 up to (not
// including) 10^significant, otherwise a mantissa, "E+" or "E-" and at least
// two exponent digits (1E+20, 1.5E-07). -0 is written 0. Infinities and NaN
// are written "Infinity", "-Infinity" and "NaN".
Text FormatGeneralNumber(double value, int significant, char16_t decimal_separator);

// Decimal digits with a leading "-" when negative.
Text FormatInteger(int64_t value);
void AppendInteger(Text& out, int64_t value);

// A currency amount (ten-thousandths) with up to four decimals, trailing
// zeros dropped.
Text FormatCurrencyTicks(int64_t ticks, char16_t decimal_separator);

}  // namespace wendro
