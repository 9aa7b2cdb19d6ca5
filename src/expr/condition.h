// TestCondition: the condition of `if` and `do until`.
//
// The text is split once: every ">", "<" and "=" joins the operator,
// wherever it stands (inside a literal too); the characters before the
// first go to the left side, all others to the right. Both sides are full
// expressions. Nothing is caught: a failure while a side is evaluated or
// compared goes to the caller of Generate.
#pragma once

#include "expr/expression.h"
#include "expr/operators.h"
#include "vars/interpreter_state.h"

namespace wendro {

bool TestCondition(InterpreterState& state, TextView text);

// A condition text taken from the script once for many runs: split, each
// side prepared.
struct PreparedCondition {
  PreparedExpression left;
  Text op;
  PreparedExpression right;
  std::optional<Relation> relation;  // what `op` names, if anything
  // The relation known and each side a lone value (see
  // OperatorChain::IsLoneValue): the sides are taken where they are.
  bool lone_sides = false;

  static PreparedCondition Of(TextView text, const Locale& locale);
};

bool TestCondition(InterpreterState& state, const PreparedCondition& condition);

}  // namespace wendro
