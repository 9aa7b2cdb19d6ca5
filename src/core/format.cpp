// FormatByPattern: picks the formatter by the value and the pattern, after
// the named formats and the empty pattern have had their say.
#include "core/format.h"

#include <cmath>

#include "core/decimal_digits.h"
#include "core/format_date.h"
#include "core/format_named.h"
#include "core/format_number.h"
#include "core/format_pattern.h"
#include "wendro/error.h"

namespace wendro {
namespace {

// The value as a number, or nothing for text that is not one.
std::optional<DecimalDigits> ToDigits(const Value& v, const Locale& locale) {
  switch (v.Kind()) {
    case ValueKind::Boolean:
      return DecimalDigits::FromInteger(v.AsBoolean() ? -1 : 0);
    case ValueKind::Integer16:
      return DecimalDigits::FromInteger(v.AsInteger16());
    case ValueKind::Integer32:
      return DecimalDigits::FromInteger(v.AsInteger32());
    case ValueKind::Single:
      return DecimalDigits::FromDouble(v.AsSingle(), 7);
    case ValueKind::Double:
      return DecimalDigits::FromDouble(v.AsDouble(), 15);
    case ValueKind::Currency:
      return DecimalDigits::FromCurrencyTicks(v.AsCurrency().ticks);
    case ValueKind::Date:
      return DecimalDigits::FromDouble(v.AsDate().serial, 15);
    case ValueKind::Text: {
      std::optional<double> d = ParseNumericText(v.AsText(), locale);
      if (!d || !std::isfinite(*d)) return std::nullopt;
      return DecimalDigits::FromDouble(*d, 15);
    }
    default:
      throw AutomationError(ErrorNumber::TypeMismatch);
  }
}

// A number read as the date of that serial number.
Date ToDateChecked(const Value& v, const Locale& locale) {
  if (v.Kind() == ValueKind::Date) return v.AsDate();
  double serial = ToDouble(v, locale);
  // 1 January 100 to 31 December 9999.
  if (!(serial >= -657434.0 && serial < 2958466.0)) throw AutomationError(ErrorNumber::Overflow);
  return Date{serial};
}

// The general text form of a value read as a number: a date as its serial
// number, a boolean as -1 or 0, numeric text as a double.
Text GeneralNumber(const Value& v, const Locale& locale) {
  switch (v.Kind()) {
    case ValueKind::Date:
      return GeneralText(Value(v.AsDate().serial), locale);
    case ValueKind::Boolean:
      return GeneralText(Value(ToAutomationBoolean(v.AsBoolean())), locale);
    case ValueKind::Text: {
      std::optional<double> d = ParseNumericText(v.AsText(), locale);
      return d ? GeneralText(Value(*d), locale) : v.AsText();
    }
    default:
      return GeneralText(v, locale);
  }
}

bool IsFiniteNumber(const Value& v) {
  if (v.Kind() == ValueKind::Double) return std::isfinite(v.AsDouble());
  if (v.Kind() == ValueKind::Single) return std::isfinite(v.AsSingle());
  return true;
}

Text FormatWithSections(const Value& v, TextView pattern, const Locale& locale) {
  std::vector<PatternSection> sections = ReadSections(pattern);
  if (v.IsNull() || v.IsEmpty()) {
    if (sections.size() < 4) return Text();
    return FormatNumberSection(DecimalDigits(), sections[3], false, locale);
  }
  const PatternSection& first = sections[0];
  bool as_date = !HasDigitPlaceholder(first) && HasDatePlaceholder(first);
  if (v.Kind() == ValueKind::Date && !HasDigitPlaceholder(first)) as_date = true;
  if (!IsFiniteNumber(v)) return GeneralText(v, locale);
  std::optional<DecimalDigits> digits = ToDigits(v, locale);
  if (!digits) return v.AsText();  // text that is no number
  if (as_date) return FormatDateSection(ToDateChecked(v, locale), first, locale);
  return FormatNumberSections(*digits, sections, locale);
}

}  // namespace

Text FormatByPattern(const Value& value, TextView pattern, const Locale& locale) {
  if (pattern.empty()) return value.IsNull() ? Text() : GeneralText(value, locale);
  std::optional<NamedFormat> named = FindNamedFormat(pattern, locale);
  if (!named) return FormatWithSections(value, pattern, locale);
  if (value.IsNull() || value.IsEmpty()) return Text();
  switch (named->kind) {
    case NamedFormat::GeneralNumber:
      return GeneralNumber(value, locale);
    case NamedFormat::GeneralDate:
      if (value.Kind() == ValueKind::Text && !ParseNumericText(value.AsText(), locale)) {
        return value.AsText();
      }
      return GeneralText(Value(ToDateChecked(value, locale)), locale);
    case NamedFormat::Pattern:
      break;
  }
  return FormatWithSections(value, named->pattern, locale);
}

}  // namespace wendro
