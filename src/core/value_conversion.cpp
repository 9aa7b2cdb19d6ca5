// Coercion of Values to numbers, booleans and text, with the automation
// rules: numbers round half to even into integer kinds, text is read in the
// user's locale, Null is an invalid use and other kinds are a mismatch.
#include <cmath>
#include <limits>

#include "core/format.h"
#include "core/number_text.h"
#include "wendro/error.h"
#include "wendro/locale.h"
#include "wendro/value.h"

namespace wendro {
namespace {

[[noreturn]] void Mismatch() {
  throw AutomationError(ErrorNumber::TypeMismatch);
}
[[noreturn]] void Overflow() {
  throw AutomationError(ErrorNumber::Overflow);
}

}  // namespace

int16_t RoundToInteger16(double d) {
  // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  double r = std::nearbyint(d);
  // Tested after rounding: 32767.4 fits, while 32767.5 becomes 32768 and overflows. The negated
  // form also rejects NaN, which fails every comparison.
  if (!(r >= -32768.0 && r <= 32767.0)) Overflow();
  return static_cast<int16_t>(r);
}

int32_t RoundToInteger32(double d) {
  double r = std::nearbyint(d);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Overflow();
  return static_cast<int32_t>(r);
}

double ToDouble(const Value& v, const Locale& locale) {
  switch (v.Kind()) {
    case ValueKind::Empty:
      return 0;
    case ValueKind::Null:
      throw AutomationError(ErrorNumber::InvalidUseOfNull);
    case ValueKind::Boolean:
      // True counts as -1, so ToInteger16 of True is -1 as well.
      return v.AsBoolean() ? -1 : 0;
    case ValueKind::Integer16:
      return v.AsInteger16();
    case ValueKind::Integer32:
      return v.AsInteger32();
    case ValueKind::Single:
      return v.AsSingle();
    case ValueKind::Double:
      return v.AsDouble();
    case ValueKind::Currency:
      return static_cast<double>(v.AsCurrency().ticks) / Currency::kScale;
    case ValueKind::Date:
      return v.AsDate().serial;
    case ValueKind::Text: {
      std::optional<double> d = ParseNumericText(v.AsText(), locale);
      if (!d) Mismatch();
      // Only text is checked for infinity; a Double holding one passes through unchanged.
      if (std::isinf(*d)) Overflow();
      return *d;
    }
    default:
      Mismatch();
  }
}

int16_t ToInteger16(const Value& v, const Locale& locale) {
  if (v.Kind() == ValueKind::Integer16) return v.AsInteger16();
  return RoundToInteger16(ToDouble(v, locale));
}

int32_t ToInteger32(const Value& v, const Locale& locale) {
  if (v.Kind() == ValueKind::Integer32) return v.AsInteger32();
  return RoundToInteger32(ToDouble(v, locale));
}

Currency ToCurrency(const Value& v, const Locale& locale) {
  // Taking the ticks directly keeps them exact; a double cannot hold every 64-bit count.
  if (v.Kind() == ValueKind::Currency) return v.AsCurrency();
  double scaled = std::nearbyint(ToDouble(v, locale) * Currency::kScale);
  // The upper bound is exclusive because the literal is 2^63 as a double, one more than int64_t
  // holds; -2^63 itself fits.
  if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18)) Overflow();
  return Currency{static_cast<int64_t>(scaled)};
}

bool ToBoolean(const Value& v, const Locale& locale) {
  if (v.Kind() == ValueKind::Boolean) return v.AsBoolean();
  // The two words are tried before the number, so " TRUE " is true; other text must parse as a
  // number, and "0" is false.
  if (v.Kind() == ValueKind::Text) {
    TextView t = TrimSpaces(v.AsText());
    if (EqualsAsciiNoCase(t, u"True")) return true;
    if (EqualsAsciiNoCase(t, u"False")) return false;
  }
  return ToDouble(v, locale) != 0;
}

ObjectRef ToObject(const Value& v) {
  if (v.Kind() != ValueKind::Object) Mismatch();
  return v.AsObject();
}

Text GeneralText(const Value& v, const Locale& locale) {
  switch (v.Kind()) {
    case ValueKind::Empty:
      return Text();
    case ValueKind::Null:
      throw AutomationError(ErrorNumber::InvalidUseOfNull);
    case ValueKind::Boolean:
      // The words do not follow the locale, and ToBoolean reads them back.
      return v.AsBoolean() ? u"True" : u"False";
    case ValueKind::Integer16:
      return FormatInteger(v.AsInteger16());
    case ValueKind::Integer32:
      return FormatInteger(v.AsInteger32());
    case ValueKind::Single:
      return FormatGeneralNumber(v.AsSingle(), 7, locale.DecimalSeparator());
    case ValueKind::Double:
      return FormatGeneralNumber(v.AsDouble(), 15, locale.DecimalSeparator());
    case ValueKind::Currency:
      return FormatCurrencyTicks(v.AsCurrency().ticks, locale.DecimalSeparator());
    case ValueKind::Date: {
      // The date part unless it is day 0, and the time when there is one or
      // when there is no date part to write.
      Date d = v.AsDate();
      // Serial 2.5 writes date and time, 2.0 the date alone, 0.5 the time alone, and 0 midnight as
      // a time, so the result is not left without either part.
      double whole = std::trunc(d.serial);
      bool has_time = d.serial != whole;
      Text out;
      if (whole != 0) out = FormatDate(d, locale.ShortDatePattern(), locale);
      if (has_time || whole == 0) {
        if (!out.empty()) out.push_back(u' ');
        out += FormatDate(d, locale.LongTimePattern(), locale);
      }
      return out;
    }
    case ValueKind::Text:
      return v.AsText();
    default:
      Mismatch();
  }
}

}  // namespace wendro
