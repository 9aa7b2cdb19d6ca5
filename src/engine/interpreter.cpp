// The interpreter loop and its statements.
#include "engine/interpreter.h"

#include <algorithm>
#include <array>

#include "core/number_text.h"
#include "engine/analysis_cache.h"
#include "engine/script_analysis.h"
#include "engine/statements.h"
#include "expr/condition.h"
#include "expr/expression.h"
#include "expr/keyword_scan.h"
#include "expr/script_reads.h"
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
// character after it, and its site when the analysis holds (nullptr
// otherwise). A plain routine reads the statement from the text; a planned
// one, which runs only a site whose reads the analysis planned, takes them
// from the site.
using Statement = Step (*)(InterpreterState& s, const ScriptSite* site, int32_t start,
                           int32_t after);

// The analysis, while the script is the text it was made from.
const ScriptAnalysis* CurrentAnalysis(const InterpreterState& s) {
  return s.analysis && s.analysis_version == s.script_version ? s.analysis.get() : nullptr;
}

// What ReadStatementText gives and does for a planned read.
Text PlannedStatementText(InterpreterState& s, const Text& text, int32_t end) {
  s.resume_pos = end + 1;
  return text;
}

// "/-" ... "-/". A comment that is never closed ends the run.
Step RunComment(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  std::size_t close = s.script.find(kCommentEnd, static_cast<std::size_t>(after - 1));
  if (close == Text::npos) {
    ReportErrorAndStop(s, u"Expected '-/', but found end of Script.");
    return Step::kStop;
  }
  s.cursor_pos = static_cast<int32_t>(close) + 1 + Length(kCommentEnd);
  return Step::kGoOn;
}

Step RunPlannedComment(InterpreterState& s, const ScriptSite* site, int32_t, int32_t) {
  s.cursor_pos = site->end;
  return Step::kGoOn;
}

Step RunWrite(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  Value value = ReadExpression(s, after, u";");
  AppendValueText(s.code, value, *s.locale);
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

Step RunPlannedWrite(InterpreterState& s, const ScriptSite* site, int32_t, int32_t) {
  WritePreparedExpression(s, site->expression, site->end);
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

// The name declared, its reading done.
Step Declare(InterpreterState& s, Text name) {
  DeclareVariable(s, Value(std::move(name)), Value(Text()));
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

Step RunVar(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  return Declare(s, ReadStatementText(s, after, u";"));
}

Step RunPlannedVar(InterpreterState& s, const ScriptSite* site, int32_t, int32_t) {
  return Declare(s, PlannedStatementText(s, site->name, site->end));
}

// The declared name takes the value in place; an undeclared one is
// AssignVariable's to refuse.
void GiveByName(InterpreterState& s, const ScriptSite& site, Value value) {
  if (Value* slot = RequireVariables(s)->Assignable(site.name)) {
    *slot = std::move(value);
  } else {
    AssignVariable(s, Value(site.name), std::move(value));
  }
}

// A planned set that steps its own variable (see ScriptSite::steps_itself),
// whose name is refused only when undeclared: the variable takes the
// result in place when it holds a number written as digits; otherwise
// the chain's fold gives the value, as for any set. (A routine of its
// own: a counter stepped at every pass of a loop pays for nothing more.)
Step RunSteppingSet(InterpreterState& s, const ScriptSite* stepping, int32_t, int32_t) {
  const ScriptSite& site = *stepping;
  s.resume_pos = site.end + 1;
  const OperatorChain& chain = *site.expression.chain;
  try {
    ProcessHostEvents(s);
    if (chain.StepInPlace(s, site.name)) {
      s.resume_pos = site.expression_end;
      s.cursor_pos = s.resume_pos;
      return Step::kGoOn;
    }
  } catch (const AutomationError& failure) {
    ReportSyntaxError(s, failure);
    GiveByName(s, site, Value());
    s.cursor_pos = s.resume_pos;
    return Step::kGoOn;
  }
  const TextView target = site.appends ? TextView(site.name) : TextView();
  GiveByName(s, site, ReadFold(s, chain, site.expression_end, target));
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

Step RunSet(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  Text name = ReadStatementText(s, after, u"=");
  Value value = ReadExpression(s, s.resume_pos, u";");
  AssignVariable(s, Value(std::move(name)), std::move(value));
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

// A planned set whose name is refused only when undeclared gives the
// declared name its value in place; AssignVariable words every refusal.
Step RunPlannedSet(InterpreterState& s, const ScriptSite* site, int32_t, int32_t) {
  s.resume_pos = site->end + 1;
  const TextView target = site->appends ? TextView(site->name) : TextView();
  Value value = ReadPreparedExpression(s, site->expression, site->expression_end, target);
  if (site->assigns_by_name) {
    GiveByName(s, *site, std::move(value));
  } else {
    AssignVariable(s, Value(site->name), std::move(value));
  }
  s.cursor_pos = s.resume_pos;
  return Step::kGoOn;
}

// A false condition goes to the block's "else" only when it stands before
// the block's first "endif" (or no "endif" follows at all); otherwise the
// scan goes on right after that "endif", the word consumed whole.
// The planned site knows both targets; they hold while the analysis does
// (the condition may have run host code that changed the script).
void SkipFalseThenPart(InterpreterState& s, const ScriptSite* planned) {
  TextView script = s.script;
  int32_t endif, otherwise;
  if (planned && CurrentAnalysis(s)) {
    endif = planned->endif;
    otherwise = planned->otherwise;
  } else {
    endif = FindKeyword(s.cursor_pos, script, kEndif);
    otherwise = endif != 0 ? FindKeywordBefore(s.cursor_pos, endif, script, kElse)
                           : FindKeyword(s.cursor_pos, script, kElse);
  }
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

// The then branch entered, or skipped.
Step TakeBranch(InterpreterState& s, const ScriptSite* planned, bool holds) {
  if (holds) {
    s.in_then_branch = true;
    s.in_else_branch = false;
  } else {
    SkipFalseThenPart(s, planned);
  }
  return Step::kGoOn;
}

Step RunIf(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  s.cursor_pos = after;
  Text condition = ReadStatementText(s, s.cursor_pos, u"then");
  s.cursor_pos = s.resume_pos;
  return TakeBranch(s, nullptr, TestCondition(s, condition));
}

Step RunPlannedIf(InterpreterState& s, const ScriptSite* site, int32_t, int32_t) {
  s.cursor_pos = site->end + 1;
  s.resume_pos = s.cursor_pos;
  return TakeBranch(s, site, TestCondition(s, *site->condition));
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

// The loop left past its "loop" when the condition holds, repeated
// otherwise.
Step TakeLoop(InterpreterState& s, bool holds) {
  if (holds) {
    s.loop_repeat = false;
    s.cursor_pos = s.loop_end_pos + Length(kLoop);
  } else {
    s.loop_repeat = true;
  }
  return Step::kGoOn;
}

// A planned do until: its condition and its "loop" found, no message.
Step RunPlannedDoUntil(InterpreterState& s, const ScriptSite* site, int32_t start, int32_t after) {
  s.loop_start_pos = start;
  s.cursor_pos = after;
  if (s.aborted) return Step::kStop;
  s.resume_pos = site->end + 1;
  s.cursor_pos = s.resume_pos;
  s.loop_end_pos = site->loop;
  return TakeLoop(s, TestCondition(s, *site->condition));
}

Step RunDoUntil(InterpreterState& s, const ScriptSite*, int32_t start, int32_t after) {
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
  return TakeLoop(s, TestCondition(s, condition));
}

// The block word at the position: the analysis knows it while it holds.
BlockWord BlockWordAt(const InterpreterState& s, const ScriptAnalysis* analysis, int32_t p) {
  if (analysis) return analysis->BlockWordAt(p);
  if (KeywordAt(s.script, p, kElse)) return BlockWord::kElse;
  return KeywordAt(s.script, p, kEndif) ? BlockWord::kEndif : BlockWord::kNone;
}

// "else" and "endif" at the cursor, each tested where the previous test
// left it.
// An "endif" met in a then branch: the branch ends and the word is
// consumed. It shows no message.
void EndThenBranch(InterpreterState& s) {
  s.in_then_branch = false;
  s.cursor_pos += Length(kEndif);
}

void HandleBlockWords(InterpreterState& s, const ScriptAnalysis* analysis) {
  if (s.in_else_branch && BlockWordAt(s, analysis, s.cursor_pos) == BlockWord::kEndif) {
    s.in_else_branch = false;
    s.cursor_pos += Length(kEndif);
  }
  const BlockWord word = BlockWordAt(s, analysis, s.cursor_pos);
  if (s.in_then_branch) {
    if (word == BlockWord::kEndif) {
      EndThenBranch(s);
    } else if (word == BlockWord::kElse) {
      int32_t endif = analysis ? analysis->At(s.cursor_pos)->endif_after
                               : FindKeyword(s.cursor_pos, s.script, kEndif);
      if (endif == 0) {
        ReportErrorAndStop(s, u"Block if without endif.");
      } else {
        s.cursor_pos = endif + Length(kEndif);
        s.in_then_branch = false;
        s.in_else_branch = false;
      }
    }
  } else if (word == BlockWord::kElse) {
    s.in_else_branch = true;
    s.in_then_branch = false;
    s.cursor_pos += Length(kElse);
  }
}

// The field moves: each leaves the cursor right after its keyword.
Step FirstField(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  s.field_index = 1;
  s.cursor_pos = after;
  return Step::kGoOn;
}

Step NextField(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  if (s.field_index < FieldCount(s)) ++s.field_index;
  s.cursor_pos = after;
  return Step::kGoOn;
}

Step PreviousField(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  if (s.field_index > 1) --s.field_index;
  s.cursor_pos = after;
  return Step::kGoOn;
}

Step LastField(InterpreterState& s, const ScriptSite*, int32_t, int32_t after) {
  s.field_index = FieldCount(s);
  s.cursor_pos = after;
  return Step::kGoOn;
}

// The routines, numbered as PlannedRoutine tells: each kind's plain one in
// the order of the kinds, each kind's planned one (the field moves read
// nothing, so they have only one), the stepping set.
constexpr auto kRoutines = std::to_array<Statement>({
    RunComment,        FirstField,      NextField,     PreviousField, LastField,
    RunDoUntil,        RunWrite,        RunVar,        RunSet,        RunIf,
    RunPlannedComment, FirstField,      NextField,     PreviousField, LastField,
    RunPlannedDoUntil, RunPlannedWrite, RunPlannedVar, RunPlannedSet, RunPlannedIf,
    RunSteppingSet,
});
static_assert(kRoutines.size() == kRoutineCount, "every kind of statement needs its routines");

// A fast run that began without the analysis (its text new to the
// process) takes it once it has made as many steps as the text has
// characters: only a loop gets it there, and from then on the analysis
// pays for itself. Not after a change of the script: the analysis is of
// the text the run began with, the one the loop counts to. Between two
// steps the plain reads and the analysis' are interchangeable, as they
// are when a change sends the rest of a run to the plain reads.
class LateAnalysis {
 public:
  LateAnalysis(const InterpreterState& s, int32_t length)
      : steps_left_(s.reading == ScriptReading::kFast && !s.analysis ? StepsBeforeAnalysis(length)
                                                                     : 0),
        version_(s.script_version) {}

  // Counts a step made without the analysis.
  void Step(InterpreterState& s) {
    if (steps_left_ == 0 || --steps_left_ > 0 || s.script_version != version_) return;
    s.analysis = SharedAnalysis(s.script, *s.locale);
    s.analysis_version = version_;
  }

 private:
  int32_t steps_left_;
  uint64_t version_;
};

// The routine of the statement whose keyword stands at `p`, if any.
Step RunStatement(InterpreterState& s, const StatementKeyword* statement, int32_t p) {
  if (!statement) return Step::kGoOn;
  Statement run = kRoutines[static_cast<std::size_t>(statement->kind)];
  return run(s, nullptr, p, p + static_cast<int32_t>(statement->keyword.size()));
}

// The statement of the site, if any.
Step RunStatementOf(InterpreterState& s, const ScriptSite* site) {
  if (!site || !site->statement) return Step::kGoOn;
  return kRoutines[site->routine](s, site, site->position, site->after);
}

// The statement whose keyword stands at the cursor, if any; the fast way
// knows it from the site. A step without the analysis is counted here,
// where the loop has already parted the two ways.
Step RunStatementAt(InterpreterState& s, const ScriptAnalysis* analysis, LateAnalysis& late) {
  const int32_t p = s.cursor_pos;
  if (analysis) return RunStatementOf(s, analysis->At(p));
  late.Step(s);
  return RunStatement(s, StatementAt(s.script, p), p);
}

// With no one listening to Progress, the steps between two sites do
// nothing but move on: the fast way goes straight to the next site, or to
// the "loop" that sends a repeating loop back, whichever comes first, and
// does there what the loop's step does, knowing the site it stands on.
// kEnd when no site is left before the end; kLeave when the run goes back
// to the loop over positions, at the cursor.
enum class SiteStep { kGoOn, kStop, kEnd, kLeave };

constexpr bool kLoopIsNoSite =
    kLoop[0] != kElse[0] && kLoop[0] != kEndif[0] &&
    std::none_of(kStatements.begin(), kStatements.end(),
                 [](const StatementKeyword& s) { return s.keyword[0] == kLoop[0]; });
static_assert(kLoopIsNoSite, "a site never stands where a \"loop\" does");

SiteStep RunSiteStep(InterpreterState& s, const ScriptAnalysis& analysis, int32_t n,
                     LateAnalysis& late) {
  const int32_t p = s.cursor_pos;
  const ScriptSite* site = analysis.SiteFrom(p);
  const int32_t next = site->position;
  const ScriptAnalysis* current = &analysis;
  if (s.loop_repeat && s.loop_end_pos >= p && s.loop_end_pos < next) {
    // The "loop" comes first (it is no site): back to its "do until".
    s.cursor_pos = s.loop_start_pos;
    site = analysis.At(s.cursor_pos);
  } else {
    s.cursor_pos = next;
    if (next > n) return SiteStep::kEnd;
    // The loop's end is the position of a "loop" in the text, on which no
    // site stands (see kLoopIsNoSite); a block word consumed may move the
    // cursor onto it.
    if (site->block_word != BlockWord::kNone) {
      if (site->block_word == BlockWord::kEndif && s.in_then_branch && !s.in_else_branch) {
        // The end of a then branch, the most common word, is what
        // HandleBlockWords makes of it there.
        EndThenBranch(s);
      } else {
        HandleBlockWords(s, &analysis);
        // A message about the word may have let host code change the
        // script.
        current = CurrentAnalysis(s);
      }
      if (s.cursor_pos != next) {
        if (s.loop_repeat && s.cursor_pos == s.loop_end_pos) s.cursor_pos = s.loop_start_pos;
        site = current ? current->At(s.cursor_pos) : nullptr;
      }
    }
  }
  const Step step = current ? RunStatementOf(s, site) : RunStatementAt(s, nullptr, late);
  if (step == Step::kStop) return SiteStep::kStop;
  ++s.cursor_pos;
  return SiteStep::kGoOn;
}

// Site after site, for as long as the fast way may go so: the loop over
// positions would find no one to tell of them, and the analysis holds.
// Each step is checked as that loop checks it.
SiteStep RunSites(InterpreterState& s, const ProgressEvent& progress, int32_t n,
                  LateAnalysis& late) {
  const ScriptAnalysis* analysis = CurrentAnalysis(s);
  for (;;) {
    const SiteStep step = RunSiteStep(s, *analysis, n, late);
    if (step != SiteStep::kGoOn) return step;
    // Past the end, or before the start, in one test.
    if (static_cast<uint32_t>(s.cursor_pos) - 1u >= static_cast<uint32_t>(n)) {
      return s.cursor_pos > n ? SiteStep::kEnd : SiteStep::kLeave;
    }
    if (progress.Connected()) return SiteStep::kLeave;
    if (s.aborted) return SiteStep::kStop;
    analysis = CurrentAnalysis(s);
    if (!analysis) return SiteStep::kLeave;
  }
}

// The loop over the positions; true when it stopped on the abort flag.
// Host code may change the script at a message or a Progress event, so
// the analysis is asked for again after either. (Not inline: the set-up
// of a run would only crowd the loop's registers.)
[[gnu::noinline]] bool RunSteps(InterpreterState& state, ProgressEvent& progress) {
  DeclareVariable(state, Value(u"True"), Value(true));
  DeclareVariable(state, Value(u"False"), Value(false));
  const int32_t n = Length(state.script);
  LateAnalysis late(state, n);
  state.cursor_pos = 1;
  while (state.cursor_pos <= n) {
    if (progress.Connected()) progress.Raise(state.cursor_pos);
    if (state.aborted) return true;
    const ScriptAnalysis* analysis = CurrentAnalysis(state);
    if (analysis && !progress.Connected() && state.cursor_pos >= 1) {
      switch (RunSites(state, progress, n, late)) {
        case SiteStep::kGoOn:
        case SiteStep::kLeave:
          continue;
        case SiteStep::kStop:
          return true;
        case SiteStep::kEnd:
          return state.aborted;
      }
    }
    HandleBlockWords(state, analysis);
    if (state.loop_repeat && state.cursor_pos == state.loop_end_pos) {
      state.cursor_pos = state.loop_start_pos;
    }
    if (RunStatementAt(state, CurrentAnalysis(state), late) == Step::kStop) return true;
    ++state.cursor_pos;
  }
  // A fatal error in the last statement moves the cursor past the end
  // before the loop could look at the flag again.
  return state.aborted;
}

}  // namespace

Text ReadStatementText(InterpreterState& state, int32_t start, TextView terminator) {
  const TextView script = state.script;
  int32_t p = FindKeyword(start, script, terminator);
  if (p == 0) {
    ReportErrorAndStop(state, u"Expected '" + Text(terminator) + u"', but found end of Script.");
    return Text();
  }
  state.resume_pos = p + 1;
  return StatementText(script, start, p);
}

namespace {

// A run that host code starts in the middle of another (from an event or a
// message) takes the analysis from the state, and the one it interrupted
// reads the rest of its text the plain way, as host code may have moved
// its cursor meanwhile. What the interrupted run held stays alive until
// the outermost run ends: the analysis, whose sites its routines still
// read, and the locales retired meanwhile.
class RunScope {
 public:
  explicit RunScope(InterpreterState& state) : state_(state) {
    if (state_.analysis) state_.retired_analyses.push_back(std::move(state_.analysis));
    ++state_.run_depth;
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  ~RunScope() {
    state_.analysis.reset();
    if (--state_.run_depth > 0) return;
    state_.retired_analyses.clear();
    state_.retired_locales.clear();
  }

 private:
  InterpreterState& state_;
};

}  // namespace

bool InterpretScript(InterpreterState& state, ProgressEvent& progress) {
  RunScope scope(state);
  // A template's output is mostly about as long as its text or longer:
  // room for that much is made once, not grown to in many steps. (Not for
  // more than a short text's worth: a long script may write little.)
  constexpr std::size_t kRoomAtMost = 1 << 15;
  state.code.reserve(state.code.size() + std::min(state.script.size(), kRoomAtMost));
  if (state.reading == ScriptReading::kFast) {
    state.analysis = AnalysisAtStart(state.script, *state.locale);
    state.analysis_version = state.script_version;
    if (state.analysis && state.variables) {
      state.variables->Expect(state.analysis->Declarations());
    }
  }
  return RunSteps(state, progress);
}

}  // namespace wendro
