// Cancellation of runs: SIGINT, SIGTERM, SIGHUP and --timeout.
//
// The generator may only be touched from the thread that runs it, so
// nothing cancels it from outside: its Progress callback, raised at every
// step of the script (an endless loop included), asks the RunClock whether
// to stop and calls CancelTrad itself. The three signals are handled alike:
// the handler only records which one came, runs are cancelled, files being
// renamed into place are finished (so none is left half-written and no
// temporary file stays), and the command ends with 128 + the signal's
// number (130, 143, 129). Each is caught once; a second one ends the
// program as usual.
#pragma once

#include <atomic>
#include <optional>

namespace wendro::cli {

// Catches SIGINT, SIGTERM and SIGHUP from now on (each once).
void CatchInterrupt();
bool Interrupted();
// 128 + the number of the signal that came (130 for SIGINT).
int InterruptedStatus();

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
