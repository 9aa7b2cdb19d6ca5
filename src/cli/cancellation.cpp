// The SIGINT flag and the per-run deadline.
#include "cli/cancellation.h"

#include <csignal>

#include <chrono>

namespace wendro::cli {
namespace {

std::atomic<int> interrupted_by{0};  // the signal's number, 0 before any
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnInterrupt(int signal) {
  int none = 0;
  interrupted_by.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr unsigned kCallsPerClockRead = 64;

}  // namespace

void CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for the folder lock ends at the signal. A second
  // signal of a kind ends the program at once.
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Interrupted() {
  return interrupted_by.load(std::memory_order_relaxed) != 0;
}

int InterruptedStatus() {
  int signal = interrupted_by.load(std::memory_order_relaxed);
  return 128 + (signal != 0 ? signal : SIGINT);
}

RunClock::RunClock(std::optional<double> timeout_seconds) {
  if (timeout_seconds) deadline_ = SteadyNow() + *timeout_seconds;
}

StopReason RunClock::ShouldStop() {
  if (Interrupted()) return StopReason::kInterrupt;
  if (deadline_ && ++calls_ % kCallsPerClockRead == 0 && SteadyNow() >= *deadline_) {
    return StopReason::kTimeout;
  }
  return StopReason::kNone;
}

}  // namespace wendro::cli
