// The text forms of values and result literals.
#include "expr/value_text.h"

#include <cmath>

#include "core/number_text.h"

namespace wendro {

// Only appends: text already in `out` stays, and an empty value adds nothing. AppendValueText
// handles texts before it calls here.
void AppendOtherValueText(Text& out, const Value& value, const Locale& locale) {
  switch (value.Kind()) {
    case ValueKind::Empty:
      return;
    case ValueKind::Text:
      out += value.AsText();
      return;
    case ValueKind::Boolean:
      out += value.AsBoolean() ? kTrueText : kFalseText;
      return;
    case ValueKind::Integer16:
      return AppendInteger(out, value.AsInteger16());
    case ValueKind::Integer32:
      return AppendInteger(out, value.AsInteger32());
    case ValueKind::Double: {
      // Integral values below 1E15 are their digits; only the others need
      // the general form.
      double d = value.AsDouble();
      // Negative zero passes this test too, and the cast drops its sign, so it is written as 0.
      if (WrittenAsDigits(d)) return AppendInteger(out, static_cast<int64_t>(d));
      out += FormatGeneralNumber(d, 15, locale.DecimalSeparator());
      return;
    }
    default:
      out += GeneralText(value, locale);
      return;
  }
}

Text ValueToText(const Value& value, const Locale& locale) {
  if (value.Kind() == ValueKind::Text) return value.AsText();
  Text out;
  AppendValueText(out, value, locale);
  return out;
}

namespace {

bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

// Each unit of the value gives exactly one unit, so the three units a"b become a literal of five.
void AppendResultLiteral(Text& out, TextView value) {
  out.push_back(u'"');
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c == u'"') {
      out.push_back(kQuoteInValue);
    } else if (IsQuoteStandIn(value, i) || (IsLowSurrogate(c) && i > 0 && value[i - 1] == u'"')) {
      // Broken halves that would read as a stand-in, or pair with one.
      out.push_back(kReplacementChar);
    } else {
      out.push_back(c);
    }
  }
  out.push_back(u'"');
}

Text LiteralValue(TextView inner) {
  return QuotesRestored(inner);
}

Text ScriptExpressionText(TextView text) {
  Text out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // One unit replaces one, so an index means the same place in `text` and `out`.
    if (IsQuoteStandIn(text, i)) out[i] = kReplacementChar;
  }
  return out;
}

}  // namespace wendro
