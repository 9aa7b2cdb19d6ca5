// One generator run over a small table, bounded so that any script ends.
//
// A script may loop forever or grow a text without end; that is what it
// asks for, not a fault. The run is therefore cancelled through the
// Progress event (CancelTrad, as a host would) after a budget of steps, or
// once the allocator holds more than a budget of memory, or at a step that
// the input chooses. What may not happen is anything else: a crash, a
// sanitizer report, a leak, or an exception other than the documented
// AutomationError leaving Generate.
#pragma once

#include <cstdint>
#include <optional>

#include "wendro/text.h"

namespace wendro::fuzz {

struct RunLimits {
  std::optional<int32_t> cancel_at_step;  // a CancelTrad the input chose
  bool generate_twice = false;            // a second Generate after the first run
};

void RunBounded(const Text& script, const RunLimits& limits);

}  // namespace wendro::fuzz
