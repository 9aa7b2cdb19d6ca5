// Values as text: the output form of a value, and the literals in which the
// pipeline's passes hand results to each other.
//
// A pass writes a computed value back into the expression as a double-quoted
// literal. A double quote inside the value would end that literal early and
// change the expression, so it travels as kQuoteInValue: a high surrogate
// that no low surrogate follows, which no text read from UTF-8 can hold.
// The same unit followed by a low surrogate is an ordinary character of the
// last plane and stays as it is. ScriptExpressionText maps a lone one that
// a C++ host put into a script to U+FFFD, as AppendResultLiteral does with
// a lone one in a value (and with a low surrogate right after a quote,
// which would pair with the stand-in). Taking a literal's value turns each
// stand-in back into a double quote. Values without a double quote or
// broken surrogates are written as they are.
#pragma once

#include <cmath>

#include "vars/quote_stand_in.h"
#include "wendro/locale.h"
#include "wendro/text.h"
#include "wendro/value.h"

namespace wendro {

inline constexpr char16_t kReplacementChar = u'\xFFFD';

// The texts of the two booleans.
inline constexpr TextView kTrueText = u"True";
inline constexpr TextView kFalseText = u"False";

// Integral doubles below 1E15 are written as their digits, which read back
// as exactly that number.
inline bool WrittenAsDigits(double d) {
  // Below 1E15 the value fits a 64-bit integer, whose conversion truncates
  // without a call to the library.
  return std::fabs(d) < 1e15 && d == static_cast<double>(static_cast<int64_t>(d));
}

// Empty gives "", booleans "True"/"False", integers their digits, doubles at
// most 15 significant digits with the locale's decimal separator (exponent
// form from 1E15 and below 1E-5); other kinds their general text form.
Text ValueToText(const Value& value, const Locale& locale);
// The same text appended to `out`, without a copy between. (A text, the
// kind most values have, inline: long joins of variables come here at
// every part.)
void AppendOtherValueText(Text& out, const Value& value, const Locale& locale);
inline void AppendValueText(Text& out, const Value& value, const Locale& locale) {
  if (value.Kind() == ValueKind::Text) return (void)(out += value.AsText());
  AppendOtherValueText(out, value, locale);
}

// Appends `"value"` with the value's double quotes made opaque.
void AppendResultLiteral(Text& out, TextView value);

// The value of the text between a literal's quotes.
Text LiteralValue(TextView inner);

// A copy of expression text taken from the script, with any placeholder
// character a host wrote into the script replaced, so that only values
// carry it.
Text ScriptExpressionText(TextView text);

}  // namespace wendro
