// CMPG::VerifyValue: the SQL text of a value.
//
// Numbers and dates go through the format-by-pattern service with the
// pattern of their kind. With no pattern, single, double and currency values
// are written with a full stop and no group separators whatever the locale:
// SQL reads only the full stop as a decimal point, and "3,5" would be two
// values. Integers and dates without a pattern take their general text form.
#include "core/format.h"
#include "core/number_text.h"
#include "wendro/cmpg.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

Text SqlNumber(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Single:
      return FormatGeneralNumber(v.AsSingle(), 7, u'.');
    case ValueKind::Double:
      return FormatGeneralNumber(v.AsDouble(), 15, u'.');
    default:
      return FormatCurrencyTicks(v.AsCurrency().ticks, u'.');
  }
}

}  // namespace

Text CMPG::VerifyValue(const Value& vValue) {
  const Locale& locale = *host_->GetLocale();
  switch (vValue.Kind()) {
    case ValueKind::Empty:
    case ValueKind::Null:
      return u"Null";
    case ValueKind::Integer16:
    case ValueKind::Integer32:
      return FormatByPattern(vValue, fto_num_ins_, locale);
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Currency:
      if (fto_float_ins_.empty()) return SqlNumber(vValue);
      return FormatByPattern(vValue, fto_float_ins_, locale);
    case ValueKind::Date:
      return FormatByPattern(vValue, fto_date_ins_, locale);
    case ValueKind::Text:
      return SQLQuote(vValue.AsText());
    default:
      return Text();
  }
}

}  // namespace wendro
