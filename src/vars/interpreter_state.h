// InterpreterState: the data a generator's run works on.
//
// The statement interpreter (engine), the expression pipeline (expr) and the
// variable and preset code (vars) all read and write one structure: the
// generator's text properties, the table and field cursor, the positions and
// flags of the scan, the scratch holders of the statements and the variable
// store. It lives here, at the bottom of the engine's layers, so that each
// layer receives it from the generator instead of reaching back into CWendro.
//
// Ownership: the state owns the variable store and its reference to the
// table through shared pointers. CancelTrad (or the end of the generator)
// resets them; a routine that is running takes its own copy first, so what
// it holds stays alive until it returns, while every later access finds
// them absent and fails with 91.
#pragma once

#include <cstdint>
#include <memory>

#include "wendro/host.h"
#include "wendro/locale.h"
#include "wendro/schema.h"
#include "wendro/text.h"
#include "wendro/value.h"

namespace wendro {

class VariableStore;

struct InterpreterState {
  explicit InterpreterState(std::shared_ptr<Host> h);

  // --- the generator's properties, as the script reads them ------------------
  Text script;
  Text code;
  Text server;
  Text database;
  Text owner;
  Text connection_string;
  Text author;
  Text legal;
  std::shared_ptr<CTable> table;
  int16_t field_index = 1;  // 1-based index into table->Fields()
  int16_t tab_width = 3;

  // --- the scan ----------------------------------------------------------------
  int32_t cursor_pos = 0;
  int32_t resume_pos = 0;
  int32_t arg_resume_pos = 0;
  bool in_else_branch = false;
  bool in_then_branch = false;
  bool loop_repeat = false;
  bool aborted = false;
  Value if_condition_text;
  Value loop_condition_text;
  int32_t loop_end_pos = 0;
  int32_t loop_start_pos = 0;
  std::shared_ptr<VariableStore> variables;
  Value declared_name;
  Value assigned_name;
  Value assigned_value;

  // --- surroundings --------------------------------------------------------------
  std::shared_ptr<Host> host;
  // The host's locale, taken when a run starts (and at creation).
  std::shared_ptr<const Locale> locale;

  void AppendCode(TextView text) { code.append(text); }
};

// The caption of every message the engine shows.
inline constexpr char16_t kMessageCaption[] = u"Wendro";

// Shows a script error as a modal message (critical icon, one OK button,
// caption "Wendro"); with abort, the run stops at its next step.
void ReportError(InterpreterState& state, TextView message, bool abort);

// The variable store, or a failure (91) when CancelTrad has released it.
// The caller keeps the returned reference for the length of its routine.
std::shared_ptr<VariableStore> RequireVariables(const InterpreterState& state);

// The table, or a failure (91) when there is none.
std::shared_ptr<CTable> RequireTable(const InterpreterState& state);

// The table's field list, or a failure (91) when there is no table or the
// table has no field list.
std::shared_ptr<CFields> RequireFields(const InterpreterState& state);

}  // namespace wendro
