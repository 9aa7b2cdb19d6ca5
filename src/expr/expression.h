// The expression pipeline: an expression text is rewritten in three passes.
//
//   1. ExpandFunctions replaces each built-in call by a literal of its result;
//   2. ReduceParentheses replaces each group, innermost first, by a literal
//      of its value (letting the host process its events at every cycle);
//   3. ReduceOperatorChain folds what is left strictly from left to right.
//
// Results travel as literals (see value_text.h), so no type survives a pass.
// ReadExpression is the one place that turns a failure of the platform into
// the script error "Sintax Error, '...'"; everywhere else failures go to the
// caller.
#pragma once

#include <optional>

#include "expr/operator_chain.h"
#include "vars/interpreter_state.h"

namespace wendro {

// Lets the host process its events, as every evaluation does at least
// once; the host's code may run here (even CancelTrad). The state holds
// its host for its whole life.
inline void ProcessHostEvents(InterpreterState& state) {
  state.host->ProcessEvents();
}

// Passes 2 and 3 count positions in 16 bits.
inline constexpr std::size_t kLastPosition = 32767;

// The decimal digits of a position, for messages.
Text PositionText(std::size_t position);

// Fails with 6 (Overflow) for a position beyond kLastPosition.
[[noreturn]] void PositionOverflow(std::size_t position);

// An expression text taken from the script once for many runs: the text
// and, when it holds no call or group, its operator chain read.
struct PreparedExpression {
  Text text;
  std::optional<OperatorChain> chain;

  static PreparedExpression Of(Text text, const Locale& locale);
};

// Reads the expression from `start` up to the terminator in `text` (the
// script when `text` is blank), evaluates it and sets resume_pos to the
// terminator's position. Reports a missing terminator or a failure and
// gives Empty, resume_pos unchanged.
Value ReadExpression(InterpreterState& state, int32_t start, TextView terminator,
                     TextView text = {});

// What ReadExpression does once it found the terminator at `end`: the
// value of the prepared text, resume_pos at `end`; a failure reported.
// With a target, the fold may take the variable's text (see
// OperatorChain::Fold).
Value ReadPreparedExpression(InterpreterState& state, const PreparedExpression& expression,
                             int32_t end, TextView target = {});

// What ReadPreparedExpression does past the host's events, for a chain.
Value ReadFold(InterpreterState& state, const OperatorChain& chain, int32_t end, TextView target);

// A failure of the platform as the script error "Sintax Error, '...'".
[[gnu::cold]] void ReportSyntaxError(InterpreterState& state, const AutomationError& failure);

// What a write statement does with a prepared text whose chain Write does
// not take: its value made, and its text appended to Code.
void WriteValueOf(InterpreterState& state, const PreparedExpression& expression, int32_t end);

// What a write statement does with the prepared text ending at `end`: the
// text of its value appended to Code, resume_pos at `end`; a failure
// reported, Code as it was. (Inline: every write of a run comes here.)
inline void WritePreparedExpression(InterpreterState& state, const PreparedExpression& expression,
                                    int32_t end) {
  if (!expression.chain || !expression.chain->Writes()) return WriteValueOf(state, expression, end);
  try {
    ProcessHostEvents(state);
    expression.chain->Write(state);
    state.resume_pos = end;
  } catch (const AutomationError& failure) {
    ReportSyntaxError(state, failure);
  }
}

Value EvaluateExpression(InterpreterState& state, TextView text);
Value EvaluateExpression(InterpreterState& state, const PreparedExpression& expression,
                         TextView target = {});
Text ReduceParentheses(InterpreterState& state, Text text);
Value ReduceOperatorChain(InterpreterState& state, TextView text);

}  // namespace wendro
