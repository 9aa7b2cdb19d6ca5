// CWendro::State: what a generator holds besides the interpreter state that
// its layers share: the settings that no script reads and the listeners of
// its event.
#pragma once

#include "engine/progress_event.h"
#include "vars/interpreter_state.h"
#include "wendro/generator.h"

namespace wendro {

struct CWendro::State : InterpreterState {
  using InterpreterState::InterpreterState;
  enmDBType type_database = enmDBType::SQLServer;
  ProgressEvent progress;
};

}  // namespace wendro
