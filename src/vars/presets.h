// The preset names: values the script reads from the generator's settings,
// its table and current field, fixed texts and the clock. Matched in any
// letter case and computed afresh at every use.
#pragma once

#include <optional>

#include "vars/interpreter_state.h"

namespace wendro {

// Reads one preset's value afresh from the run.
using PresetReader = Value (*)(InterpreterState& state);

// The reader of a preset name, or nullptr when the name is no preset.
PresetReader FindPreset(TextView name);

// The value of a preset name, or nothing when the name is no preset.
std::optional<Value> ReadPreset(InterpreterState& state, TextView name);

}  // namespace wendro
