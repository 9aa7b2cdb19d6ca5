// Arithmetic, concatenation and comparison.
#include "expr/operators.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "expr/value_text.h"

namespace wendro {
namespace {

// These are skipped wherever they stand in a number, not only in front of it, so "1 2 3" reads as
// 123.
bool IsIgnoredInNumber(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n';
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

[[noreturn]] void Overflow(const char16_t* what) {
  throw AutomationError(ErrorNumber::Overflow, Text(u"Overflow: ") + what);
}

// Reads the number at the start of `text` into `out` as ASCII with a full
// stop, skipping ignored characters; returns the number of mantissa digits
// (0 when the text starts with no number).
struct NumberSpelling {
  // The spelling handed to std::from_chars: a minus if there is one, a '0' that is not counted as
  // a digit, then what the text gives.
  std::string ascii;
  int mantissa_digits = 0;
  int integer_digits = 0;  // significant digits before the point
  int fraction_zeros = 0;  // zeros after the point before the first other digit
  bool nonzero = false;
  long long exponent = 0;
};

// Appends to `n` and adds to its counts, so the caller must hand it over cleared.
void SpellNumber(TextView text, char16_t decimal, NumberSpelling& n) {
  std::size_t i = 0;
  // Moves `i` past ignored characters before looking. The NUL it gives at the end of the text
  // matches no test below, so every loop stops there.
  auto peek = [&]() -> char16_t {
    while (i < text.size() && IsIgnoredInNumber(text[i])) ++i;
    return i < text.size() ? text[i] : u'\0';
  };
  char16_t c = peek();
  if (c == u'+' || c == u'-') {
    // A plus is dropped because std::from_chars takes no leading plus.
    if (c == u'-') n.ascii.push_back('-');
    ++i;
    c = peek();
  }
  // Lets a text such as ".5" be spelled "0.5".
  n.ascii.push_back('0');
  while (IsDigit(c)) {
    n.ascii.push_back(static_cast<char>(c));
    ++n.mantissa_digits;
    if (c != u'0') n.nonzero = true;
    // Leading zeros are left out of this count: "0012" gives 2 integer digits but 4 mantissa
    // digits.
    if (n.nonzero) ++n.integer_digits;
    ++i;
    c = peek();
  }
  // A full stop is taken in every locale, beside the locale's own separator; both are spelled as a
  // full stop.
  if (c == u'.' || c == decimal) {
    std::size_t point = n.ascii.size();
    n.ascii.push_back('.');
    ++i;
    c = peek();
    while (IsDigit(c)) {
      n.ascii.push_back(static_cast<char>(c));
      ++n.mantissa_digits;
      if (c != u'0') n.nonzero = true;
      // For "0.005" this ends at 2; for "1.005" it stays 0, since a nonzero digit came before.
      if (!n.nonzero) ++n.fraction_zeros;
      ++i;
      c = peek();
    }
    // No digit followed the point, so "5." is spelled like "5".
    if (n.ascii.size() == point + 1) n.ascii.pop_back();
  }
  if (n.mantissa_digits == 0 || (c != u'e' && c != u'E')) return;
  // An exponent counts only with at least one digit.
  std::size_t save = i;
  std::size_t spelled = n.ascii.size();
  n.ascii.push_back('e');
  ++i;
  c = peek();
  bool negative = false;
  if (c == u'+' || c == u'-') {
    negative = c == u'-';
    if (negative) n.ascii.push_back('-');
    ++i;
    c = peek();
  }
  bool any = false;
  while (IsDigit(c)) {
    any = true;
    n.ascii.push_back(static_cast<char>(c));
    // Growth stops once the value reaches 100000, so a very long exponent cannot overflow the
    // integer. The spelling still gets every digit.
    if (n.exponent < 100000) n.exponent = n.exponent * 10 + (c - u'0');
    ++i;
    c = peek();
  }
  // "5e" and "5e+" read as 5: the 'e' and its sign are taken off the spelling again.
  if (!any) {
    i = save;
    n.ascii.resize(spelled);
    n.exponent = 0;
  } else if (negative) {
    n.exponent = -n.exponent;
  }
}

// The number a value's text starts with. Values whose text is known to read
// back exactly skip the round trip through text.
double NumberOf(const Value& v, const Locale& locale) {
  if (std::optional<double> digits = DigitsNumber(v)) return *digits;
  switch (v.Kind()) {
    case ValueKind::Empty:
      return 0;
    case ValueKind::Boolean:
      return 0;  // "True" and "False" start with no number
    case ValueKind::Text:
      return LeadingNumber(v.AsText(), locale);
    default:
      return LeadingNumber(ValueToText(v, locale), locale);
  }
}

// Turns an infinite result, as of 1E308 * 10, into an overflow error instead of letting it become
// a value.
double Checked(double result, const char16_t* what) {
  if (!std::isfinite(result)) Overflow(what);
  return result;
}

// Rounds before checking the range, with halves going to the even neighbour in the default
// rounding mode: 2.5 gives 2, 3.5 gives 4. 2147483647.4 still fits, while 2147483647.5 overflows.
// The negated test also refuses a NaN.
int32_t ToInteger32ForDivision(double d) {
  double r = std::nearbyint(d);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
    Overflow(u"an operand of '\\' is beyond the 32-bit integer range");
  }
  return static_cast<int32_t>(r);
}

}  // namespace

bool IsOperatorChar(TextView text) {
  return text.size() == 1 && IsOperatorChar(text[0]);
}

// Takes an optional minus and 1 to 15 digits, nothing else: no blanks, plus or point. Fifteen
// digits fit both int64_t and a double exactly. "007" gives 7, and "-" alone gives nothing.
std::optional<double> PlainInteger(TextView text) {
  const std::size_t sign = !text.empty() && text[0] == u'-' ? 1 : 0;
  const std::size_t digits = text.size() - sign;
  if (digits == 0 || digits > 15) return std::nullopt;
  int64_t value = 0;
  for (std::size_t i = sign; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - u'0');
  }
  return static_cast<double>(sign ? -value : value);  // -0 reads as 0
}

double LeadingNumber(TextView text, const Locale& locale) {
  if (std::optional<double> plain = PlainInteger(text)) return *plain;
  // Kept between calls so that the string's storage is reused; every field must therefore be reset
  // here, or counts of the previous text would leak in.
  thread_local NumberSpelling n;
  n.ascii.clear();
  n.mantissa_digits = n.integer_digits = n.fraction_zeros = 0;
  n.nonzero = false;
  n.exponent = 0;
  SpellNumber(text, locale.DecimalSeparator(), n);
  if (n.mantissa_digits == 0) return 0;
  double value = 0;
  auto [end, ec] = std::from_chars(n.ascii.data(), n.ascii.data() + n.ascii.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Out of range either way: the place of the first significant digit
    // tells too large from too small.
    long long magnitude =
        n.integer_digits > 0 ? n.integer_digits + n.exponent : n.exponent - n.fraction_zeros;
    // "1e400" has magnitude 1 + 400 = 401 and overflows; "0.001e-400" has -400 - 2 = -402 and
    // gives 0.
    if (n.nonzero && magnitude > 0) Overflow(u"the number is beyond the range of a double");
    return 0;  // too small to tell from zero
  }
  // Turns a negative zero, as from "-0.0", into plain 0.
  return value == 0 ? 0 : value;
}

Value ApplyOperator(InterpreterState& state, const Value& left, TextView op, const Value& right) {
  const Locale& locale = *state.locale;
  if (op.size() == 1) {
    switch (op[0]) {
      case u'+':
        // '+' adds even when both sides are texts: "2" + "3" is 5, and a word counts as 0.
        return Checked(NumberOf(left, locale) + NumberOf(right, locale),
                       u"the result of '+' is beyond the range of a double");
      case u'-':
        return Checked(NumberOf(left, locale) - NumberOf(right, locale),
                       u"the result of '-' is beyond the range of a double");
      case u'/': {
        double l = NumberOf(left, locale);
        double r = NumberOf(right, locale);
        // Tested before dividing, since 0 / 0 is a NaN, which Checked would report as an overflow.
        if (r == 0) throw AutomationError(ErrorNumber::DivisionByZero);
        return Checked(l / r, u"the result of '/' is beyond the range of a double");
      }
      case u'\\': {
        int32_t l = ToInteger32ForDivision(NumberOf(left, locale));
        int32_t r = ToInteger32ForDivision(NumberOf(right, locale));
        if (r == 0) throw AutomationError(ErrorNumber::DivisionByZero);
        // The quotient 2147483648 does not fit, and the division would be undefined in C++.
        if (l == std::numeric_limits<int32_t>::min() && r == -1) {
          Overflow(u"the result of '\\' is beyond the 32-bit integer range");
        }
        return l / r;
      }
      case u'*':
        return Checked(NumberOf(left, locale) * NumberOf(right, locale),
                       u"the result of '*' is beyond the range of a double");
      case u'&': {
        Text out = ValueToText(left, locale);
        out += ValueToText(right, locale);
        return out;
      }
      default:
        break;
    }
  }
  ReportErrorAndStop(state, u"Invalid Operator, '" + Text(op) + u"'");
  return Value();
}

// Only these exact spellings count; "=>", "==" and "><" give nothing.
std::optional<Relation> RelationOf(TextView op) {
  if (op.size() == 1) {
    switch (op[0]) {
      case u'>':
        return Relation::kGreater;
      case u'<':
        return Relation::kLess;
      case u'=':
        return Relation::kEqual;
    }
  } else if (op.size() == 2 && op[1] == u'=') {
    if (op[0] == u'>') return Relation::kGreaterEqual;
    if (op[0] == u'<') return Relation::kLessEqual;
  } else if (op.size() == 2 && op[0] == u'<' && op[1] == u'>') {
    return Relation::kNotEqual;
  }
  return std::nullopt;
}

namespace {

int NumberOrder(double l, double r) {
  return l < r ? -1 : (l > r ? 1 : 0);
}

// The relation of an operator text; an unknown one is reported.
std::optional<Relation> CheckedRelation(InterpreterState& state, TextView op) {
  std::optional<Relation> relation = RelationOf(op);
  if (!relation) ReportErrorAndStop(state, u"Invalid Operator, '" + Text(op) + u"'");
  return relation;
}

int OrdinalOrder(TextView left, TextView right) {
  int c = left.compare(right);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// One numeric side is enough to compare as numbers: "10" comes after "9", and "abc" equals "0"
// because it reads as 0. Two other texts compare by code units, so "Z" comes before "a".
int TextOrder(InterpreterState& state, TextView left, TextView right) {
  const Locale& locale = *state.locale;
  if (IsNumericText(left, locale) || IsNumericText(right, locale)) {
    return NumberOrder(LeadingNumber(left, locale), LeadingNumber(right, locale));
  }
  return OrdinalOrder(left, right);
}

// The number a side's text starts with (a word's is 0).
double NumberOf(const Comparand& side, const Locale& locale) {
  return side.kind == Comparand::Kind::kDigits ? side.key : LeadingNumber(side.text, locale);
}

}  // namespace

bool CompareValues(InterpreterState& state, TextView left, TextView op, TextView right) {
  std::optional<Relation> relation = CheckedRelation(state, op);
  // An unknown operator makes the comparison false if the report returns.
  return relation && Holds(*relation, TextOrder(state, left, right));
}

// A text result views `held`, so `held` must outlive it and must not be filled again meanwhile. A
// number or a word leaves `held` untouched.
Comparand HeldComparand(Value v, std::optional<Text>& held, const Locale& locale) {
  std::optional<Comparand> comparand = AsComparand(v);
  if (comparand && comparand->kind != Comparand::Kind::kText) return *comparand;
  // `v` ends with this call, so its text is moved into `held` before it is viewed.
  return Comparand::OfText(
      held.emplace(comparand ? std::move(v.AsText()) : ValueToText(v, locale)));
}

bool CompareMixedSides(InterpreterState& state, const Comparand& left, Relation relation,
                       const Comparand& right) {
  // A digits side counts as numeric text, so this agrees with TextOrder without testing either
  // text: a word against 0 is equal.
  if (left.kind == Comparand::Kind::kDigits || right.kind == Comparand::Kind::kDigits) {
    const Locale& locale = *state.locale;
    return Holds(relation, NumberOrder(NumberOf(left, locale), NumberOf(right, locale)));
  }
  return Holds(relation, TextOrder(state, left.text, right.text));
}

bool CompareSides(InterpreterState& state, const Comparand& left, TextView op,
                  const Comparand& right) {
  std::optional<Relation> relation = CheckedRelation(state, op);
  return relation && CompareSides(state, left, *relation, right);
}

}  // namespace wendro
