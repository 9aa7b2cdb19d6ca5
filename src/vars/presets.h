// The preset names: values the script reads from the generator's settings,
// its table and current field, fixed texts and the clock. Matched in any
// letter case and computed afresh at every use.
#pragma once

#include <optional>
#include <span>

#include "vars/interpreter_state.h"

namespace wendro {

// One preset: how its value is read afresh from the run.
struct Preset {
  TextView name;  // lower case
  Value (*read)(InterpreterState& state);
  // Appends the text of the value, for the presets whose value is a text
  // the run holds already (nullptr for the others): the same text as
  // reading it, without making a value of it.
  void (*append_text)(InterpreterState& state, Text& out) = nullptr;
  // Reading it asks the host (the clock), whose code may then run.
  bool asks_host = false;
  // For the presets whose value is always a 16- or 32-bit integer
  // (nullptr for the others): that integer, read as `read` reads it and
  // failing where it fails, without making a value of it.
  double (*read_number)(InterpreterState& state) = nullptr;
  // The same for the presets whose value is always a boolean.
  bool (*read_boolean)(InterpreterState& state) = nullptr;
};

// The preset a name names, or nullptr.
using PresetReader = const Preset*;

// The reader of a preset name, or nullptr when the name is no preset.
PresetReader FindPreset(TextView name);

// The value of a preset name, or nothing when the name is no preset.
std::optional<Value> ReadPreset(InterpreterState& state, TextView name);

// Every preset, in the order of their names.
std::span<const Preset> AllPresets();

}  // namespace wendro
