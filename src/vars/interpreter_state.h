// InterpreterState: the data a generator's run works on.
//
// The statement interpreter (engine), the expression pipeline (expr) and the
// variable and preset code (vars) all read and write one structure: the
// generator's text properties, the table and field cursor, the positions and
// flags of the scan, the variable store, the host and its locale; what one
// routine needs only while it runs stays in its locals. It lives here, at
// the bottom of the engine's layers, so that each layer receives it from the
// generator instead of reaching back into CWendro.
//
// Ownership: the state owns the variable store and its reference to the
// table through shared pointers. CancelTrad (or the end of the generator)
// resets them; a routine that is running takes its own copy first, so what
// it holds stays alive until it returns, while every later access finds
// them absent and fails with 91.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "wendro/host.h"
#include "wendro/locale.h"
#include "wendro/schema.h"
#include "wendro/text.h"
#include "wendro/value.h"

namespace wendro {

class ScriptAnalysis;
class VariableStore;

// How a run reads its script. The fast way takes what the text alone
// decides (where statements stand, their terminators, the prepared
// expressions) from an analysis shared by every run of the same text; the
// plain way reads the text afresh at every step. Both give the same Code,
// messages, events and state: the plain way stays as the reference the
// tests hold the fast one to.
enum class ScriptReading { kFast, kPlain };

// The way that runs of states created from now on take. Tests set it; a
// program has no reason to.
void SetDefaultScriptReading(ScriptReading reading);
ScriptReading DefaultScriptReading();

struct InterpreterState {
  explicit InterpreterState(std::shared_ptr<Host> h);

  // --- properties ------------------------------------------------------------
  // The generator's settings as the script reads them: written by the host
  // through CWendro's properties and cleared by CancelTrad; read by the
  // presets. The run also writes `code` (AppendCode, skiplastchar).
  Text script;
  // Counts the changes of `script`: every writer of it (the Script setter,
  // CancelTrad, the end of Generate) bumps it, so what a run found in one
  // text is never taken for another, even when host code changes the text
  // in the middle of the run.
  uint64_t script_version = 0;
  Text code;
  Text server;
  Text database;
  Text owner;
  Text connection_string;
  Text author;
  Text legal;
  int16_t tab_width = 3;

  // --- cursor and positions --------------------------------------------------
  // The scan's 1-based position: written by the interpreter loop and its
  // statements; the host reads it as CursorPos.
  int32_t cursor_pos = 0;
  // One past what a reader consumed: written by ReadStatementText and
  // ReadExpression, read by the statement that called them.
  int32_t resume_pos = 0;
  // The field cursor, 1-based into table->Fields(): written by the field
  // moves, by assigning Table and by CancelTrad; read by the presets and
  // TranslateTypeSQL.
  int16_t field_index = 1;

  // --- block flags -----------------------------------------------------------
  // Written by if, else, endif and do until; read by the interpreter loop.
  // Blocks do not nest, so one set serves the whole run.
  bool in_then_branch = false;
  bool in_else_branch = false;
  bool loop_repeat = false;
  int32_t loop_start_pos = 0;
  int32_t loop_end_pos = 0;
  // The last search of a do until for its "loop": where it started, in
  // which version of the script, and what it found. Each pass of the same
  // loop searches the same stretch of the same text, so it takes this.
  struct LoopSearch {
    uint64_t script_version = 0;
    int32_t from = 0;
    int32_t found = 0;
  } loop_search;
  // Set by ReportErrorAndStop and CancelTrad; the loop stops at its next step.
  bool aborted = false;
  // Taken from the default when the state is made.
  ScriptReading reading;
  // The fast way's analysis of the text the run began with, and the
  // version of the script it belongs to: the run takes from it only while
  // the script is still that version.
  std::shared_ptr<const ScriptAnalysis> analysis;
  uint64_t analysis_version = 0;
  // The analyses of runs that host code interrupted with a run of its own,
  // kept until the outermost run ends (see InterpretScript).
  std::vector<std::shared_ptr<const ScriptAnalysis>> retired_analyses;

  // --- store and table -------------------------------------------------------
  // The script's variables: written by var and set, read by the operands;
  // released by CancelTrad.
  std::shared_ptr<VariableStore> variables;
  // The object described: assigned by the host, released by CancelTrad.
  std::shared_ptr<CTable> table;

  // --- host and locale -------------------------------------------------------
  // Given at creation and never replaced.
  std::shared_ptr<Host> host;
  // The host's locale, taken at creation and when a run starts. Host code
  // may start a run of its own in the middle of one (from an event or a
  // message); the locales the interrupted run read are then kept in
  // `retired_locales` until the outermost run ends, so that a routine may
  // hold the locale by reference for its whole length.
  std::shared_ptr<const Locale> locale;
  std::vector<std::shared_ptr<const Locale>> retired_locales;
  int run_depth = 0;  // the runs in progress on this state

  // A text that skiplastchar( did not find in the first `clean` units of
  // Code. Appending keeps it true; every other writer of Code forgets it.
  struct CodeMiss {
    Text text;
    std::size_t clean = 0;
  } code_miss;

  void AppendCode(TextView text) { code.append(text); }
  void ReplaceLocale(std::shared_ptr<const Locale> replacement) {
    if (run_depth > 0) retired_locales.push_back(std::move(locale));
    locale = std::move(replacement);
  }
  void ForgetCodeMiss() { code_miss = {}; }
};

// The caption of every message the engine shows.
inline constexpr char16_t kMessageCaption[] = u"Wendro";

// Shows a script error as a modal message (critical icon, one OK button,
// caption "Wendro") and stops the run at its next step.
void ReportErrorAndStop(InterpreterState& state, TextView message);

// Shows a script error as ReportErrorAndStop does; the run goes on.
void ReportErrorAndGoOn(InterpreterState& state, TextView message);

// Fails with 91 (object variable not set), naming what is missing.
[[noreturn, gnu::cold]] void ObjectNotSet(TextView missing);

// A reference of the caller's own to what `held` points at, or a failure
// (91) that names what is missing. The text comes as the literal itself, so
// its length is known when compiling rather than counted at every call.
template <class T, std::size_t N>
const std::shared_ptr<T>& Required(const std::shared_ptr<T>& held, const char16_t (&missing)[N]) {
  if (!held) ObjectNotSet(TextView(missing, N - 1));
  return held;
}

// The variable store, or a failure (91) when CancelTrad has released it.
// A routine that calls out (to the host, to a preset) while it uses the
// store keeps its own copy of the pointer for that length. (The three are
// inline: every operand asks one.)
inline const std::shared_ptr<VariableStore>& RequireVariables(const InterpreterState& state) {
  return Required(state.variables,
                  u"the generator's variables were released by CancelTrad; create a new generator");
}

// The table, or a failure (91) when there is none.
inline const std::shared_ptr<CTable>& RequireTable(const InterpreterState& state) {
  return Required(state.table, u"the generator has no Table; assign one before Generate");
}

// The table's field list, or a failure (91) when there is no table or the
// table has no field list.
inline const std::shared_ptr<CFields>& RequireFields(const InterpreterState& state) {
  return Required(RequireTable(state)->Fields(), u"the generator's Table has no Fields");
}

}  // namespace wendro
