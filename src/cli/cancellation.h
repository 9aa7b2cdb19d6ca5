// Cancellation of runs: SIGINT and --timeout.
//
// The generator may only be touched from the thread that runs it, so
// nothing cancels it from outside: its Progress callback, raised at every
// step of the script (an endless loop included), asks the RunClock whether
// to stop and calls CancelTrad itself. SIGINT only sets a flag; the first
// one is caught, a second one ends the program as usual.
#pragma once

#include <atomic>
#include <optional>

namespace wendro::cli {

// Catches SIGINT from now on (once).
void CatchInterrupt();
bool Interrupted();

enum class StopReason { kNone, kTimeout, kInterrupt };

// The deadline of one run.
class RunClock {
 public:
  explicit RunClock(std::optional<double> timeout_seconds);
  // Cheap enough to ask at every step: the clock is read every few calls.
  StopReason ShouldStop();

 private:
  std::optional<double> deadline_;  // seconds of the steady clock
  unsigned calls_ = 0;
};

}  // namespace wendro::cli
