// The condition test.
#include "expr/condition.h"

#include "expr/expression.h"
#include "expr/operators.h"
#include "expr/value_text.h"

namespace wendro {

bool TestCondition(InterpreterState& state, TextView text) {
  Text left, op, right;
  for (char16_t c : text) {
    if (c == u'>' || c == u'<' || c == u'=') {
      op.push_back(c);
    } else {
      (op.empty() ? left : right).push_back(c);
    }
  }
  std::shared_ptr<const Locale> locale = state.locale;
  Text l = ValueToText(EvaluateExpression(state, left), *locale);
  Text r = ValueToText(EvaluateExpression(state, right), *locale);
  return CompareValues(state, l, op, r);
}

}  // namespace wendro
