// The operators of expressions and conditions, and the reading of text as
// a number on which all arithmetic rests.
//
// Operators never look at a value's kind: they take its text, or the
// leading number of its text. Arithmetic gives doubles ("\" a 32-bit
// integer), "&" concatenates. Arithmetic failures (division by zero, a
// result or an operand out of range) are AutomationErrors for the caller;
// an unknown operator is a script error reported here.
#pragma once

#include <optional>

#include "expr/value_text.h"
#include "vars/interpreter_state.h"

namespace wendro {

// True when the text is exactly one of + - * \ / & > < =.
bool IsOperatorChar(TextView text);
inline bool IsOperatorChar(char16_t c) {
  switch (c) {
    case u'+':
    case u'-':
    case u'*':
    case u'\\':
    case u'/':
    case u'&':
    case u'>':
    case u'<':
    case u'=':
      return true;
    default:
      return false;
  }
}

// The number a text starts with (spaces, tabs and line feeds ignored
// anywhere): sign, digits, a decimal point (the full stop or the locale's
// separator), digits, an exponent. 0 when the text starts with no number;
// overflow (6) for a number beyond the range of a double.
double LeadingNumber(TextView text, const Locale& locale);

// The value of a text of at most 15 ASCII digits after an optional "-",
// and nothing else: such a number is exact as a double, so it is what
// LeadingNumber gives under any locale. Nothing for any other text.
std::optional<double> PlainInteger(TextView text);

// left op right for one operator character, strictly as written.
Value ApplyOperator(InterpreterState& state, const Value& left, TextView op, const Value& right);

// The comparison operators, and the one an operator text names (nothing
// for any other text).
enum class Relation { kGreater, kLess, kEqual, kNotEqual, kGreaterEqual, kLessEqual };
std::optional<Relation> RelationOf(TextView op);

// A comparison (> < = <> >= <=): numeric when either side is numeric text,
// else ordinal by character code. Any other operator is reported and false.
bool CompareValues(InterpreterState& state, TextView left, TextView op, TextView right);

// The same comparison of two values' texts, for values that ComparesAsIs
// takes: a side written as digits is compared as its number, without the
// round trip through text. A value of another kind is a type mismatch.
bool CompareSides(InterpreterState& state, const Value& left, TextView op, const Value& right);
// The same with the operator's relation known.
bool CompareSides(InterpreterState& state, const Value& left, Relation relation,
                  const Value& right);

// The number of a value whose text is its integer digits (the integers,
// integral doubles below 1E15), which always read as numeric text and back
// as exactly that number; nothing for a value of any other kind.
inline std::optional<double> DigitsNumber(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Integer16:
      return v.AsInteger16();
    case ValueKind::Integer32:
      return v.AsInteger32();
    case ValueKind::Double: {
      double d = v.AsDouble();
      if (WrittenAsDigits(d)) return d == 0 ? 0 : d;
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

// True for the kinds whose text needs no locale (empty, boolean, text and
// the values DigitsNumber reads), which CompareSides takes as they are.
// (Inline, as DigitsNumber: each side of a condition asks it.)
inline bool ComparesAsIs(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Empty:
    case ValueKind::Boolean:
    case ValueKind::Text:
      return true;
    default:
      return DigitsNumber(v).has_value();
  }
}

}  // namespace wendro
