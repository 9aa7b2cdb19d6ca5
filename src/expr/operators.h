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

// A side of a comparison as CompareValues would take its text, without the
// text where it is not needed: a value written as digits (see
// DigitsNumber) as its number; an empty or boolean value as its word ("",
// "True", "False"), which holds no digit and so is never numeric text; any
// other text as itself. A text is viewed: what holds it must outlive the
// comparison.
struct Comparand {
  enum class Kind : uint8_t { kDigits, kWord, kText };
  Kind kind;
  // What orders two comparands of one kind other than kText: the number of
  // digits, the rank of a word among "", "False" and "True", which is the
  // order of their texts.
  double key = 0;
  TextView text;  // kWord, kText

  static Comparand Digits(double number) { return {Kind::kDigits, number, {}}; }
  static Comparand Boolean(bool b) {
    return b ? Comparand{Kind::kWord, 2, kTrueText} : Comparand{Kind::kWord, 1, kFalseText};
  }
  static Comparand EmptyWord() { return {Kind::kWord, 0, {}}; }
  static Comparand OfText(TextView text) { return {Kind::kText, 0, text}; }
};
static_assert(TextView() < kFalseText && kFalseText < kTrueText,
              "the words' ranks are the order of their texts");

// The comparand of a value whose text needs no locale (empty, boolean, text
// and the values DigitsNumber reads), viewing its text; nothing for a value
// of another kind. (Inline: each side of a condition asks it.)
inline std::optional<Comparand> AsComparand(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Empty:
      return Comparand::EmptyWord();
    case ValueKind::Boolean:
      return Comparand::Boolean(v.AsBoolean());
    case ValueKind::Text:
      return Comparand::OfText(v.AsText());
    case ValueKind::Double: {
      // -0 compares as 0 without being made 0.
      const double d = v.AsDouble();
      if (WrittenAsDigits(d)) return Comparand::Digits(d);
      return std::nullopt;
    }
    default:
      if (std::optional<double> digits = DigitsNumber(v)) return Comparand::Digits(*digits);
      return std::nullopt;
  }
}

// The comparand of any value, as AsComparand gives it, except that its
// text is kept in `held`, which the comparand views: a text's own, or the
// text of a value of another kind, made with `locale` (the one the side
// was evaluated under).
Comparand HeldComparand(Value v, std::optional<Text>& held, const Locale& locale);

// True when `order` (-1, 0 or 1, left against right) satisfies `relation`.
inline bool Holds(Relation relation, int order) {
  // Bit 0 for less, 1 for equal, 2 for greater, by relation.
  static constexpr uint8_t kOrders[] = {0b100, 0b001, 0b010, 0b101, 0b110, 0b011};
  return (kOrders[static_cast<int>(relation)] >> (order + 1)) & 1;
}

// What CompareSides leaves to the general way: two texts, or sides of two
// kinds. A side of digits makes the comparison numeric; otherwise the
// texts go through the numeric-text test.
bool CompareMixedSides(InterpreterState& state, const Comparand& left, Relation relation,
                       const Comparand& right);

// The comparison CompareValues makes of two sides' texts, on their
// comparands. Two numbers, or two words, are ordered by their keys here.
inline bool CompareSides(InterpreterState& state, const Comparand& left, Relation relation,
                         const Comparand& right) {
  if (left.kind == right.kind && left.kind != Comparand::Kind::kText) {
    return Holds(relation, (left.key > right.key) - (left.key < right.key));
  }
  return CompareMixedSides(state, left, relation, right);
}

// The same for an operator text; one that names no relation is reported
// and false.
bool CompareSides(InterpreterState& state, const Comparand& left, TextView op,
                  const Comparand& right);

}  // namespace wendro
