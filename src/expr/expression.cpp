// The three passes and the reader that takes an expression out of the
// script.
#include "expr/expression.h"

#include <string>

#include "expr/functions.h"
#include "expr/keyword_scan.h"
#include "expr/operators.h"
#include "expr/script_reads.h"
#include "expr/value_text.h"
#include "vars/operand_resolution.h"

namespace wendro {
namespace {

// The value of what `evaluate` gives, resume_pos at `end`; a failure of
// the platform becomes the script error.
template <class Evaluate>
Value ReadTo(InterpreterState& state, int32_t end, Evaluate evaluate) {
  try {
    Value value = evaluate();
    state.resume_pos = end;
    return value;
  } catch (const AutomationError& failure) {
    ReportSyntaxError(state, failure);
    return Value();
  }
}

}  // namespace

void ReportSyntaxError(InterpreterState& state, const AutomationError& failure) {
  ReportErrorAndStop(state, u"Sintax Error, '" + failure.Description() + u"'");
}

Text PositionText(std::size_t position) {
  std::string digits = std::to_string(position);
  return Text(digits.begin(), digits.end());
}

void PositionOverflow(std::size_t position) {
  throw AutomationError(ErrorNumber::Overflow,
                        u"Overflow: position " + PositionText(position) +
                            u" is beyond the 32767 characters an expression may span");
}

PreparedExpression PreparedExpression::Of(Text text, const Locale& locale) {
  PreparedExpression prepared{std::move(text), std::nullopt};
  if (prepared.text.find(u'(') == Text::npos) {
    prepared.chain = OperatorChain::Read(prepared.text, locale);
  }
  return prepared;
}

Value ReadExpression(InterpreterState& state, int32_t start, TextView terminator, TextView text) {
  TextView source = TrimSpaces(text).empty() ? TextView(state.script) : text;
  int32_t p = FindKeyword(start, source, terminator);
  if (p == 0) {
    ReportErrorAndStop(state, u"Expected '" + Text(terminator) + u"', but found end of template.");
    return Value();
  }
  // A copy: host code that runs during the evaluation may change the script.
  Text expression = ExpressionText(source, start, p);
  return ReadTo(state, p, [&] { return EvaluateExpression(state, expression); });
}

Value ReadPreparedExpression(InterpreterState& state, const PreparedExpression& expression,
                             int32_t end, TextView target) {
  return ReadTo(state, end, [&] { return EvaluateExpression(state, expression, target); });
}

Value ReadFold(InterpreterState& state, const OperatorChain& chain, int32_t end, TextView target) {
  return ReadTo(state, end, [&] { return chain.Fold(state, target); });
}

void WriteValueOf(InterpreterState& state, const PreparedExpression& expression, int32_t end) {
  Value value = ReadPreparedExpression(state, expression, end);
  AppendValueText(state.code, value, *state.locale);
}

Value EvaluateExpression(InterpreterState& state, const PreparedExpression& expression,
                         TextView target) {
  if (!expression.chain) return EvaluateExpression(state, expression.text);
  ProcessHostEvents(state);
  return expression.chain->Fold(state, target);
}

Value EvaluateExpression(InterpreterState& state, TextView text) {
  // Every function name ends in "(", so a text without one holds no call and
  // no group: passes 1 and 2 would give it back as it is, after letting the
  // host process its events once. That one call stays, also for the empty
  // text. The plain way runs all three passes.
  if (state.reading == ScriptReading::kFast && text.find(u'(') == TextView::npos) {
    ProcessHostEvents(state);
    return ReduceOperatorChain(state, text);
  }
  return ReduceOperatorChain(state, ReduceParentheses(state, ExpandFunctions(state, text)));
}

Text ReduceParentheses(InterpreterState& state, Text text) {
  for (;;) {
    ProcessHostEvents(state);
    std::size_t open = 0, close = 0;  // 1-based positions, 0 for none
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c == u'"') {
        std::size_t partner = text.find(u'"', i + 1);
        if (partner == Text::npos) break;  // the rest of the text is that literal
        i = partner;
      } else if (c == u'(' || c == u')') {
        if (i + 1 >= kLastPosition) PositionOverflow(i + 1);
        if (c == u')') {
          close = i + 1;
          break;
        }
        open = i + 1;
      }
    }
    if (open == 0) return text;
    if (close == 0) {
      throw AutomationError(ErrorNumber::InvalidProcedureCall,
                            u"Invalid procedure call or argument: the '(' at position " +
                                PositionText(open) + u" of the expression has no ')'");
    }
    Value value = ReduceOperatorChain(state, TextView(text).substr(open, close - open - 1));
    Text next;
    next.reserve(text.size() + 8);
    next.append(text, 0, open - 1);
    next.push_back(u' ');
    AppendResultLiteral(next, ValueToText(value, *state.locale));
    next.push_back(u' ');
    next.append(text, close, Text::npos);
    text = std::move(next);
  }
}

}  // namespace wendro
