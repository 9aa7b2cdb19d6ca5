// The condition test.
#include "expr/condition.h"

#include "expr/operators.h"
#include "expr/value_text.h"

namespace wendro {
namespace {

struct Sides {
  Text left, op, right;
};

Sides Split(TextView text) {
  Sides sides;
  for (char16_t c : text) {
    if (c == u'>' || c == u'<' || c == u'=') {
      sides.op.push_back(c);
    } else {
      (sides.op.empty() ? sides.left : sides.right).push_back(c);
    }
  }
  return sides;
}

// Both sides' values as text, left first, then the comparison.
template <class Side>
bool Compare(InterpreterState& state, const Side& left, TextView op, const Side& right) {
  std::shared_ptr<const Locale> locale = state.locale;
  Text l = ValueToText(EvaluateExpression(state, left), *locale);
  Text r = ValueToText(EvaluateExpression(state, right), *locale);
  return CompareValues(state, l, op, r);
}

}  // namespace

bool TestCondition(InterpreterState& state, TextView text) {
  Sides sides = Split(text);
  return Compare(state, TextView(sides.left), sides.op, TextView(sides.right));
}

PreparedCondition PreparedCondition::Of(TextView text, const Locale& locale) {
  Sides sides = Split(text);
  std::optional<Relation> relation = RelationOf(sides.op);
  return {PreparedExpression::Of(std::move(sides.left), locale), std::move(sides.op),
          PreparedExpression::Of(std::move(sides.right), locale), relation};
}

namespace {

// A side's value as the comparison may take it: kept when its text needs
// no locale, else made its text at once, with the locale the side was
// evaluated under.
void MakeComparable(Value& v, const Locale& locale) {
  if (!ComparesAsIs(v)) v = Value(ValueToText(v, locale));
}

// Both sides lone values and the operator known: each side is taken where
// it is when it can be. The locale is the one the condition began with, as
// in Compare; the state keeps it alive (see InterpreterState::locale).
bool TestLoneSides(InterpreterState& state, const OperatorChain& left, Relation relation,
                   const OperatorChain& right) {
  const Locale& locale = *state.locale;
  std::optional<Value> held_left, held_right;
  ProcessHostEvents(state);
  const Value* l = &left.ValueToCompare(state, held_left, false);
  if (!ComparesAsIs(*l)) l = &(held_left = Value(ValueToText(*l, locale))).value();
  ProcessHostEvents(state);
  const Value* r = &right.ValueToCompare(state, held_right, true);
  if (!ComparesAsIs(*r)) r = &(held_right = Value(ValueToText(*r, locale))).value();
  return CompareSides(state, *l, relation, *r);
}

}  // namespace

// As Compare, without the sides' texts: the values go to the comparison.
bool TestCondition(InterpreterState& state, const PreparedCondition& condition) {
  const std::optional<OperatorChain>& left = condition.left.chain;
  const std::optional<OperatorChain>& right = condition.right.chain;
  if (condition.relation && left && right && left->IsLoneValue() && right->IsLoneValue()) {
    return TestLoneSides(state, *left, *condition.relation, *right);
  }
  std::shared_ptr<const Locale> locale = state.locale;
  Value l = EvaluateExpression(state, condition.left);
  MakeComparable(l, *locale);
  Value r = EvaluateExpression(state, condition.right);
  MakeComparable(r, *locale);
  return condition.relation ? CompareSides(state, l, *condition.relation, r)
                            : CompareSides(state, l, condition.op, r);
}

}  // namespace wendro
