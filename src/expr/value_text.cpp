// The text forms of values and result literals.
#include "expr/value_text.h"

#include <cmath>

#include "core/number_text.h"

namespace wendro {

Text ValueToText(const Value& value, const Locale& locale) {
  switch (value.Kind()) {
    case ValueKind::Empty:
      return Text();
    case ValueKind::Text:
      return value.AsText();
    case ValueKind::Boolean:
      return value.AsBoolean() ? u"True" : u"False";
    case ValueKind::Integer16:
      return FormatInteger(value.AsInteger16());
    case ValueKind::Integer32:
      return FormatInteger(value.AsInteger32());
    case ValueKind::Double: {
      // Integral values below 1E15 are their digits; only the others need
      // the general form.
      double d = value.AsDouble();
      if (d == std::trunc(d) && std::fabs(d) < 1e15) return FormatInteger(static_cast<int64_t>(d));
      return FormatGeneralNumber(d, 15, locale.DecimalSeparator());
    }
    default:
      return GeneralText(value, locale);
  }
}

void AppendResultLiteral(Text& out, TextView value) {
  out.push_back(u'"');
  for (char16_t c : value) out.push_back(c == u'"' ? kQuoteInValue : c);
  out.push_back(u'"');
}

Text LiteralValue(TextView inner) {
  Text out(inner);
  for (char16_t& c : out) {
    if (c == kQuoteInValue) c = u'"';
  }
  return out;
}

Text ScriptExpressionText(TextView text) {
  Text out(text);
  for (char16_t& c : out) {
    if (c == kQuoteInValue) c = u'\xFFFD';
  }
  return out;
}

}  // namespace wendro
