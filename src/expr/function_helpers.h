// The routines behind the built-in functions that do more than one call of
// a library routine: quoting and compressing names, removing text from
// Code, reading counts and positions, repeating a text.
#pragma once

#include "vars/interpreter_state.h"

namespace wendro {

// The name as SQL reads it: bracketed, with "]" doubled, unless it is made
// only of letters, digits, "_", "@", "#", "$" and ".".
Text BracketName(TextView name);

// The text with its first space removed.
Text CompressName(TextView text);

// Removes the last occurrence of `text` in Code, letter case ignored (also
// one that ends Code); nothing when `text` is empty or Code is not longer
// than it. Returns one space. The fast way remembers a text it did not
// find and how much of Code it searched, so that asking again for the
// same text searches only what was written since.
Text RemoveLastInCode(InterpreterState& state, TextView text);

// A count or position: the whole text read as a number, rounded half to
// even to 32 bits. Type mismatch (13) for a text that is not numeric,
// overflow (6) beyond 32 bits. `role` names the argument in the failure.
int32_t TextToInteger(TextView text, const Locale& locale, TextView role);

// `unit` repeated by the number `count` stands for: nothing below 1, one
// space when `count` is not numeric, overflow (6) beyond 16 bits.
Text RepeatByCount(TextView count, TextView unit, const Locale& locale, TextView function);

}  // namespace wendro
