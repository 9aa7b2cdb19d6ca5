// Generate: one generation of a template over one table, view or
// procedure, the way the generator is meant to be used.
//
// A CWendro serves one run: a second Generate on a used generator finds the
// first run's variables and code still there. This convenience makes a
// fresh generator for every call, fills it as a host does (the settings,
// the table, the script), runs it and hands back the code, every message
// the run showed with its place in the template, and how the run ended. A
// loop over the tables of a schema calls it once per table. Messages are
// collected, not shown; the host serves everything else (events, clock,
// locale, settings store).
#pragma once

#include <memory>
#include <vector>

#include "wendro/generator.h"
#include "wendro/generator_settings.h"
#include "wendro/host.h"

namespace wendro {

struct GenerateMessage {
  int32_t position = 0;  // the generator's CursorPos when it was shown
  int32_t line = 1;      // of the template, from 1
  int32_t column = 1;    // in characters, from 1
  Text caption;
  int32_t style = 0;  // the message box style: icon and buttons
  Text text;
};

enum class GenerateOutcome {
  Completed,  // the generator's Generate returned false
  Stopped,    // it returned true: the run stopped on a script error
  Failed,     // it failed with an AutomationError (error_number, error_description)
};

struct GenerateResult {
  Text code;  // the generator's Code after the run, whatever the outcome
  std::vector<GenerateMessage> messages;
  GenerateOutcome outcome = GenerateOutcome::Completed;
  int32_t error_number = 0;
  Text error_description;
};

// Runs `script` over `object` with a generator of its own. A table is the
// generator's Table itself; a view or a procedure reaches it as a CTable
// with the object's texts and Fields, as the command gives it (its kind
// text is db.tbl.type). The settings not given keep the generator's
// defaults; the host is the default host when none is given. Throws
// AutomationError 91 when there is no object.
GenerateResult Generate(const Text& script, std::shared_ptr<CDescriptor> object,
                        const GeneratorSettings& settings = {},
                        std::shared_ptr<Host> host = nullptr);

}  // namespace wendro
