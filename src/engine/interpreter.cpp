// The interpreter loop and its statements.
#include "engine/interpreter.h"

#include "core/number_text.h"
#include "expr/condition.h"
#include "expr/expression.h"
#include "expr/keyword_scan.h"
#include "expr/keyword_table.h"
#include "expr/value_text.h"
#include "vars/variable_store.h"

namespace wendro {
namespace {

enum class Step { kGoOn, kStop };

int32_t Length(TextView text) {
  return static_cast<int32_t>(text.size());
}

int16_t FieldCount(const InterpreterState& s) {
  return RequireFields(s)->Count();
}

// The block words, which the loop tests at the cursor before any statement.
constexpr TextView kElse = u"else";
constexpr TextView kEndif = u"endif";
constexpr TextView kLoop = u"loop";
constexpr TextView kCommentEnd = u"-/";

// A statement's routine gets the positions of its keyword and of the first
// character after it.
using Statement = Step (*)(InterpreterState& s, int32_t start, int32_t after);

// "/-" ... "-/". A comment that is never closed ends the run.
Step RunComment(InterpreterState& s, int32_t, int32_t after) {
  std::size_t close = s.script.find(kCommentEnd, static_cast<std::size_t>(after - 1));
  if (close == Text::npos) {
    ReportErrorAndStop(s, u"Expected '-/', but found end of Script.");
    return Step::kStop;
  }
  s.cursor_pos = static_cast<int32_t>(close) + 1 + Length(kCommentEnd);
  return Step::kGoOn;
}

Step RunWrite(InterpreterState& s, int32_t, int32_t after) {
  Value value = ReadExpression(s, after, u";");
  s.AppendCode(ValueToText(value, *s.locale));
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

Step RunVar(InterpreterState& s, int32_t, int32_t after) {
  Text name = ReadStatementText(s, after, u";");
  DeclareVariable(s, Value(std::move(name)), Value(Text()));
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

Step RunSet(InterpreterState& s, int32_t, int32_t after) {
  Text name = ReadStatementText(s, after, u"=");
  Value value = ReadExpression(s, s.resume_pos, u";");
  AssignVariable(s, Value(std::move(name)), std::move(value));
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

// A false condition goes to the block's "else" only when it stands before
// the block's first "endif" (or no "endif" follows at all); otherwise the
// scan goes on right after that "endif", the word consumed whole.
void SkipFalseThenPart(InterpreterState& s) {
  TextView script = s.script;
  int32_t endif = FindKeyword(s.cursor_pos, script, kEndif);
  int32_t otherwise = endif != 0 ? FindKeywordBefore(s.cursor_pos, endif, script, kElse)
                                 : FindKeyword(s.cursor_pos, script, kElse);
  if (otherwise != 0) {
    s.cursor_pos = otherwise;
    s.in_else_branch = true;
    s.in_then_branch = false;
  } else if (endif != 0) {
    // On the word's last character: the loop's step goes past it.
    s.cursor_pos = endif + Length(kEndif) - 1;
    s.in_else_branch = false;
    s.in_then_branch = false;
  } else {
    ReportErrorAndStop(s, u"Syntax Error: Block if without endif.");
  }
}

Step RunIf(InterpreterState& s, int32_t, int32_t after) {
  s.cursor_pos = after;
  Text condition = ReadStatementText(s, s.cursor_pos, u"then");
  s.cursor_pos = s.resume_pos;
  if (TestCondition(s, condition)) {
    s.in_then_branch = true;
    s.in_else_branch = false;
  } else {
    SkipFalseThenPart(s);
  }
  return Step::kGoOn;
}

// The "loop" of the do until whose condition ends at the cursor. Every pass
// of a loop asks again from the same place, so the fast way reuses the
// answer found in the same text.
int32_t FindLoopKeyword(InterpreterState& s) {
  if (s.reading == ScriptReading::kPlain) return FindKeyword(s.cursor_pos, s.script, kLoop);
  InterpreterState::LoopSearch& last = s.loop_search;
  if (last.from != s.cursor_pos || last.script_version != s.script_version) {
    last = {s.script_version, s.cursor_pos, FindKeyword(s.cursor_pos, s.script, kLoop)};
  }
  return last.found;
}

Step RunDoUntil(InterpreterState& s, int32_t start, int32_t after) {
  s.loop_start_pos = start;
  s.cursor_pos = after;
  if (s.aborted) return Step::kStop;
  Text condition = ReadStatementText(s, s.cursor_pos, u";");
  s.cursor_pos = s.resume_pos;
  int32_t loop = FindLoopKeyword(s);
  if (loop == 0) {
    ReportErrorAndStop(s, u"Syntax Error: Block do without loop: " + FormatInteger(s.cursor_pos));
  }
  if (s.aborted) return Step::kStop;
  s.loop_end_pos = loop;
  if (TestCondition(s, condition)) {
    s.loop_repeat = false;
    s.cursor_pos = s.loop_end_pos + Length(kLoop);
  } else {
    s.loop_repeat = true;
  }
  return Step::kGoOn;
}

// "else" and "endif" at the cursor, each tested where the previous test
// left it.
void HandleBlockWords(InterpreterState& s) {
  if (s.in_else_branch && KeywordAt(s.script, s.cursor_pos, kEndif)) {
    s.in_else_branch = false;
    s.cursor_pos += Length(kEndif);
  }
  if (s.in_then_branch) {
    if (KeywordAt(s.script, s.cursor_pos, kEndif)) {
      s.in_then_branch = false;
      s.cursor_pos += Length(kEndif);
    } else if (KeywordAt(s.script, s.cursor_pos, kElse)) {
      int32_t endif = FindKeyword(s.cursor_pos, s.script, kEndif);
      if (endif == 0) {
        ReportErrorAndStop(s, u"Block if without endif.");
      } else {
        s.cursor_pos = endif + Length(kEndif);
        s.in_then_branch = false;
        s.in_else_branch = false;
      }
    }
  } else if (KeywordAt(s.script, s.cursor_pos, kElse)) {
    s.in_else_branch = true;
    s.in_then_branch = false;
    s.cursor_pos += Length(kElse);
  }
}

// The field moves: each leaves the cursor right after its keyword.
Step FirstField(InterpreterState& s, int32_t, int32_t after) {
  s.field_index = 1;
  s.cursor_pos = after;
  return Step::kGoOn;
}

Step NextField(InterpreterState& s, int32_t, int32_t after) {
  if (s.field_index < FieldCount(s)) ++s.field_index;
  s.cursor_pos = after;
  return Step::kGoOn;
}

Step PreviousField(InterpreterState& s, int32_t, int32_t after) {
  if (s.field_index > 1) --s.field_index;
  s.cursor_pos = after;
  return Step::kGoOn;
}

Step LastField(InterpreterState& s, int32_t, int32_t after) {
  s.field_index = FieldCount(s);
  s.cursor_pos = after;
  return Step::kGoOn;
}

struct StatementRow {
  TextView keyword;
  Statement run;
};

// A statement is one row: its keyword as the script writes it (with the
// blank or ";" that belongs to it) and its routine.
constexpr auto kStatements = std::to_array<StatementRow>({
    {u"/-", RunComment},
    {u"db.fld.first;", FirstField},
    {u"db.fld.next;", NextField},
    {u"db.fld.previous;", PreviousField},
    {u"db.fld.last;", LastField},
    {u"do until ", RunDoUntil},
    {u"write ", RunWrite},
    {u"var ", RunVar},
    {u"set ", RunSet},
    {u"if ", RunIf},
});

constexpr KeywordTable kStatementLookup(kStatements);
static_assert(kStatementLookup.Unambiguous(),
              "statement keywords are lower case and none begins another");
static_assert(std::all_of(kStatements.begin(), kStatements.end(),
                          [](const StatementRow& row) { return row.run != nullptr; }),
              "a statement needs its routine");

// The statement whose keyword stands at the cursor, if any.
Step RunStatementAt(InterpreterState& s) {
  const int32_t p = s.cursor_pos;
  if (p < 1 || p > Length(s.script)) return Step::kGoOn;
  const StatementRow* statement = kStatementLookup.At(s.script, p);
  if (!statement) return Step::kGoOn;
  return statement->run(s, p, p + static_cast<int32_t>(statement->keyword.size()));
}

}  // namespace

Text ReadStatementText(InterpreterState& state, int32_t start, TextView terminator) {
  const TextView script = state.script;
  int32_t p = FindKeyword(start, script, terminator);
  if (p == 0) {
    ReportErrorAndStop(state, u"Expected '" + Text(terminator) + u"', but found end of Script.");
    return Text();
  }
  int32_t from = start < 1 ? 1 : start;
  TextView part =
      script.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(p - from));
  state.resume_pos = p + 1;
  return ScriptExpressionText(TrimSpaces(part));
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
