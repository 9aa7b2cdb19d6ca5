// InterpretScript: the statement interpreter, the loop that Generate runs.
//
// The loop steps through the script: at each step it raises Progress,
// stops when the abort flag is set, handles the block words (else, endif),
// returns to the head of a repeating loop, and runs the statement whose
// keyword stands at the position, if any. Read the plain way it steps one
// position at a time. Read the fast way with the text's analysis and no
// Progress listener, it goes from site to site (the positions where a
// statement or block word stands), since the positions between do
// nothing; with a listener every position is still raised. A text's
// first run in the process has no analysis (making it would cost as much
// as the run) until a loop has made as many steps as the text has
// characters. Blocks do not nest: one pair of branch flags and one loop
// record serve every block.
//
// The loop counts to the length the script had when the run began; every
// test reads the current text, so a script that a host shortens during the
// run simply stops matching.
#pragma once

#include "engine/progress_event.h"
#include "vars/interpreter_state.h"

namespace wendro {

// True when the run stopped on the abort flag, false when it completed.
bool InterpretScript(InterpreterState& state, ProgressEvent& progress);

// The trimmed script text from `start` up to the terminator; resume_pos
// goes one past the terminator's first character. Reports a missing
// terminator and gives the empty text, resume_pos unchanged.
Text ReadStatementText(InterpreterState& state, int32_t start, TextView terminator);

}  // namespace wendro
