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
  PreparedCondition condition{PreparedExpression::Of(std::move(sides.left), locale),
                              std::move(sides.op),
                              PreparedExpression::Of(std::move(sides.right), locale), relation};
  const std::optional<OperatorChain>& left = condition.left.chain;
  const std::optional<OperatorChain>& right = condition.right.chain;
  condition.lone_sides =
      condition.relation && left && left->IsLoneValue() && right && right->IsLoneValue();
  return condition;
}

namespace {

// Both sides lone values and the operator known: each side is taken where
// it is when it can be. The locale that makes a side's text is the one the
// condition began with, as in Compare; the state keeps it alive (see
// InterpreterState::locale).
bool TestLoneSides(InterpreterState& state, const OperatorChain& left, Relation relation,
                   const OperatorChain& right) {
  const Locale& locale = *state.locale;
  std::optional<Text> held_left, held_right;
  ProcessHostEvents(state);
  const Comparand l = left.ValueToCompare(state, held_left, locale, false);
  ProcessHostEvents(state);
  const Comparand r = right.ValueToCompare(state, held_right, locale, true);
  return CompareSides(state, l, relation, r);
}

}  // namespace

// As Compare, without the sides' texts where the comparison needs none.
bool TestCondition(InterpreterState& state, const PreparedCondition& condition) {
  if (condition.lone_sides) {
    return TestLoneSides(state, *condition.left.chain, *condition.relation, *condition.right.chain);
  }
  std::shared_ptr<const Locale> locale = state.locale;
  std::optional<Text> held_left, held_right;
  const Comparand l = HeldComparand(EvaluateExpression(state, condition.left), held_left, *locale);
  const Comparand r =
      HeldComparand(EvaluateExpression(state, condition.right), held_right, *locale);
  return condition.relation ? CompareSides(state, l, *condition.relation, r)
                            : CompareSides(state, l, condition.op, r);
}

}  // namespace wendro
