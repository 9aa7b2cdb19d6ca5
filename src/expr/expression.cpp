// The three passes and the reader that takes an expression out of the
// script.
#include "expr/expression.h"

#include <string>

#include "expr/functions.h"
#include "expr/keyword_scan.h"
#include "expr/operators.h"
#include "expr/value_text.h"
#include "vars/operand_resolution.h"

namespace wendro {
namespace {

// Passes 2 and 3 count positions in 16 bits.
constexpr std::size_t kLastPosition = 32767;

std::u16string PositionText(std::size_t position) {
  std::string digits = std::to_string(position);
  return std::u16string(digits.begin(), digits.end());
}

// The host may run code of its own here (even CancelTrad): hold it for the
// length of the call.
void ProcessHostEvents(InterpreterState& state) {
  std::shared_ptr<Host> host = state.host;
  host->ProcessEvents();
}

[[noreturn]] void PositionOverflow(std::size_t position) {
  throw AutomationError(ErrorNumber::Overflow,
                        u"Overflow: position " + PositionText(position) +
                            u" is beyond the 32767 characters an expression may span");
}

}  // namespace

Value ReadExpression(InterpreterState& state, int32_t start, TextView terminator, TextView text) {
  TextView source = TrimSpaces(text).empty() ? TextView(state.script) : text;
  int32_t p = FindKeyword(start, source, terminator);
  if (p == 0) {
    ReportErrorAndStop(state, u"Expected '" + Text(terminator) + u"', but found end of template.");
    return Value();
  }
  int32_t from = start < 1 ? 1 : start;
  // A copy: host code that runs during the evaluation may change the script.
  Text expression = ScriptExpressionText(
      source.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(p - from)));
  try {
    Value value = EvaluateExpression(state, expression);
    state.resume_pos = p;
    return value;
  } catch (const AutomationError& failure) {
    ReportErrorAndStop(state, u"Sintax Error, '" + failure.Description() + u"'");
    return Value();
  }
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

Value ReduceOperatorChain(InterpreterState& state, TextView text) {
  const TextView t = TrimSpaces(text);
  const std::size_t n = t.size();
  constexpr std::size_t kNone = TextView::npos;
  Value acc;
  char16_t op = 0;
  std::size_t operand = kNone;
  // A run of '&' gives the texts of its operands joined: they are appended
  // in place to `joined`, which `acc` takes when another operator or the end
  // comes, instead of copying the growing text at every join.
  Text joined;
  bool joining = false;
  auto settle = [&] {
    if (!joining) return;
    acc = Value(std::move(joined));
    joined = Text();
    joining = false;
  };
  auto combine = [&](Value v) {
    if (op == u'&') {
      if (!joining) joined = ValueToText(acc, *state.locale);
      joining = true;
      joined += ValueToText(v, *state.locale);
      op = 0;
      return;
    }
    settle();
    if (op != 0) {
      acc = ApplyOperator(state, acc, TextView(&op, 1), v);
      op = 0;
    } else {
      acc = std::move(v);
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = t[i];
    if (c == u'"') {
      std::size_t q = t.find(u'"', i + 1);
      if (q == kNone) {
        throw AutomationError(ErrorNumber::InvalidProcedureCall,
                              u"Invalid procedure call or argument: the literal opened at "
                              u"position " +
                                  PositionText(i + 1) + u" has no closing '\"'");
      }
      if (q + 1 > kLastPosition) PositionOverflow(q + 1);
      combine(Value(LiteralValue(t.substr(i + 1, q - i - 1))));
      i = q;
      continue;
    }
    if (IsOperatorChar(c)) {
      if (operand != kNone) {
        combine(ResolveOperand(state, TrimSpaces(t.substr(operand, i - operand))));
        operand = kNone;
      }
      op = c;
      continue;
    }
    if (operand == kNone && c != u' ') operand = i;
    if (i == n - 1) {
      combine(ResolveOperand(state, TrimSpaces(t.substr(operand))));
      break;
    }
  }
  settle();
  return acc;
}

}  // namespace wendro
