// The interpreter loop and its statements.
#include "engine/interpreter.h"

#include "core/number_text.h"
#include "expr/condition.h"
#include "expr/expression.h"
#include "expr/keyword_scan.h"
#include "expr/value_text.h"
#include "vars/variable_store.h"

namespace wendro {
namespace {

enum class Step { kGoOn, kStop };

int32_t Length(const Text& text) {
  return static_cast<int32_t>(text.size());
}

Text ConditionText(const InterpreterState& s, const Value& condition) {
  return ValueToText(condition, *s.locale);
}

int16_t FieldCount(const InterpreterState& s) {
  return RequireFields(s)->Count();
}

// "/-" ... "-/". A comment that is never closed ends the run.
Step RunComment(InterpreterState& s, int32_t start) {
  std::size_t close = s.script.find(u"-/", static_cast<std::size_t>(start + 1));
  if (close == Text::npos) {
    ReportError(s, u"Expected '-/', but found end of Script.", true);
    return Step::kStop;
  }
  s.cursor_pos = static_cast<int32_t>(close) + 3;
  return Step::kGoOn;
}

void RunWrite(InterpreterState& s, int32_t start) {
  Value value = ReadExpression(s, start + 6, u";");
  s.AppendCode(ValueToText(value, *s.locale));
  s.cursor_pos = s.resume_pos;
}

void RunVar(InterpreterState& s, int32_t start) {
  s.declared_name = ReadStatementText(s, start + 4, u";");
  DeclareVariable(s, s.declared_name, Value(Text()));
  s.declared_name = Value(Text());
  s.cursor_pos = s.resume_pos;
}

void RunSet(InterpreterState& s, int32_t start) {
  s.assigned_name = ReadStatementText(s, start + 4, u"=");
  s.assigned_value = ReadExpression(s, s.resume_pos, u";");
  AssignVariable(s, s.assigned_name, s.assigned_value);
  s.assigned_name = Value(Text());
  s.assigned_value = Value(Text());
  s.cursor_pos = s.resume_pos;
}

// A false condition goes to the block's "else" only when it stands before
// the block's first "endif" (or no "endif" follows at all); otherwise the
// scan goes on right after that "endif", the word consumed whole.
void SkipFalseThenPart(InterpreterState& s) {
  TextView script = s.script;
  int32_t endif = FindKeyword(s.cursor_pos, script, u"endif");
  int32_t otherwise = endif != 0 ? FindKeywordBefore(s.cursor_pos, endif, script, u"else")
                                 : FindKeyword(s.cursor_pos, script, u"else");
  if (otherwise != 0) {
    s.cursor_pos = otherwise;
    s.in_else_branch = true;
    s.in_then_branch = false;
  } else if (endif != 0) {
    s.cursor_pos = endif + 4;
    s.in_else_branch = false;
    s.in_then_branch = false;
  } else {
    ReportError(s, u"Syntax Error: Block if without endif.", true);
  }
}

void RunIf(InterpreterState& s, int32_t start) {
  s.cursor_pos = start + 3;
  s.if_condition_text = ReadStatementText(s, s.cursor_pos, u"then");
  s.cursor_pos = s.resume_pos;
  if (TestCondition(s, ConditionText(s, s.if_condition_text))) {
    s.in_then_branch = true;
    s.in_else_branch = false;
  } else {
    SkipFalseThenPart(s);
  }
  s.if_condition_text = Value(Text());
}

Step RunDoUntil(InterpreterState& s, int32_t start) {
  s.loop_start_pos = start;
  s.cursor_pos = start + 9;
  if (s.aborted) return Step::kStop;
  s.loop_condition_text = ReadStatementText(s, s.cursor_pos, u";");
  s.cursor_pos = s.resume_pos;
  int32_t loop = FindKeyword(s.cursor_pos, s.script, u"loop");
  if (loop == 0) {
    ReportError(s, u"Syntax Error: Block do without loop: " + FormatInteger(s.cursor_pos), true);
  }
  if (s.aborted) return Step::kStop;
  s.loop_end_pos = loop;
  if (TestCondition(s, ConditionText(s, s.loop_condition_text))) {
    s.loop_repeat = false;
    s.cursor_pos = s.loop_end_pos + 4;
  } else {
    s.loop_repeat = true;
  }
  s.loop_condition_text = Value(Text());
  return Step::kGoOn;
}

// "else" and "endif" at the cursor, each tested where the previous test
// left it.
void HandleBlockWords(InterpreterState& s) {
  if (s.in_else_branch && KeywordAt(s.script, s.cursor_pos, u"endif")) {
    s.in_else_branch = false;
    s.cursor_pos += 5;
  }
  if (s.in_then_branch) {
    if (KeywordAt(s.script, s.cursor_pos, u"endif")) {
      s.in_then_branch = false;
      s.cursor_pos += 5;
    } else if (KeywordAt(s.script, s.cursor_pos, u"else")) {
      int32_t endif = FindKeyword(s.cursor_pos, s.script, u"endif");
      if (endif == 0) {
        ReportError(s, u"Block if without endif.", true);
      } else {
        s.cursor_pos = endif + 5;
        s.in_then_branch = false;
        s.in_else_branch = false;
      }
    }
  } else if (KeywordAt(s.script, s.cursor_pos, u"else")) {
    s.in_else_branch = true;
    s.in_then_branch = false;
    s.cursor_pos += 4;
  }
}

// The statement whose keyword stands at the cursor. The keywords differ in
// their first letter except the "d" ones, so one switch picks the few
// candidates.
Step RunStatementAt(InterpreterState& s) {
  const int32_t p = s.cursor_pos;
  if (p < 1 || p > Length(s.script)) return Step::kGoOn;
  const TextView script = s.script;
  switch (AsciiLower(script[static_cast<std::size_t>(p - 1)])) {
    case u'/':
      if (KeywordAt(script, p, u"/-")) return RunComment(s, p);
      break;
    case u'd':
      if (KeywordAt(script, p, u"db.fld.first;")) {
        s.field_index = 1;
        s.cursor_pos = p + 13;
      } else if (KeywordAt(script, p, u"db.fld.next;")) {
        if (s.field_index < FieldCount(s)) ++s.field_index;
        s.cursor_pos = p + 12;
      } else if (KeywordAt(script, p, u"db.fld.previous;")) {
        if (s.field_index > 1) --s.field_index;
        s.cursor_pos = p + 16;
      } else if (KeywordAt(script, p, u"db.fld.last;")) {
        s.field_index = FieldCount(s);
        s.cursor_pos = p + 12;
      } else if (KeywordAt(script, p, u"do until ")) {
        return RunDoUntil(s, p);
      }
      break;
    case u'w':
      if (KeywordAt(script, p, u"write ")) RunWrite(s, p);
      break;
    case u'v':
      if (KeywordAt(script, p, u"var ")) RunVar(s, p);
      break;
    case u's':
      if (KeywordAt(script, p, u"set ")) RunSet(s, p);
      break;
    case u'i':
      if (KeywordAt(script, p, u"if ")) RunIf(s, p);
      break;
    default:
      break;
  }
  return Step::kGoOn;
}

}  // namespace

Value ReadStatementText(InterpreterState& state, int32_t start, TextView terminator) {
  const TextView script = state.script;
  int32_t p = FindKeyword(start, script, terminator);
  if (p == 0) {
    ReportError(state, u"Expected '" + Text(terminator) + u"', but found end of Script.", true);
    return Value();
  }
  int32_t from = start < 1 ? 1 : start;
  TextView part =
      script.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(p - from));
  state.resume_pos = p + 1;
  return Value(ScriptExpressionText(TrimSpaces(part)));
}

bool InterpretScript(InterpreterState& state, ProgressEvent& progress) {
  DeclareVariable(state, Value(u"True"), Value(true));
  DeclareVariable(state, Value(u"False"), Value(false));
  const int32_t n = Length(state.script);
  state.cursor_pos = 1;
  while (state.cursor_pos <= n) {
    if (progress.Connected()) progress.Raise(state.cursor_pos);
    if (state.aborted) return true;
    HandleBlockWords(state);
    if (state.loop_repeat && state.cursor_pos == state.loop_end_pos) {
      state.cursor_pos = state.loop_start_pos;
    }
    if (RunStatementAt(state) == Step::kStop) return true;
    ++state.cursor_pos;
  }
  // A fatal error in the last statement moves the cursor past the end
  // before the loop could look at the flag again.
  return state.aborted;
}

}  // namespace wendro
