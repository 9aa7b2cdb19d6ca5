// The command's exit statuses. With several objects the highest one wins.
#pragma once

namespace wendro::cli {

enum ExitStatus : int {
  kExitOk = 0,         // every run completed
  kExitStopped = 1,    // a run stopped on a script error; --check: a file would change
  kExitBadInput = 2,   // bad usage or input, unreadable or unwritable files
  kExitFailure = 3,    // a run ended with a failure reported to the host
  kExitTimeout = 124,  // a run was cancelled by --timeout
};
// Interrupted by a signal: 128 + its number (InterruptedStatus()).

}  // namespace wendro::cli
