// The SIGINT flag and the per-run deadline.
#include "cli/cancellation.h"

#include <csignal>

#include <chrono>

namespace wendro::cli {
namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnInterrupt(int) {
  interrupted.store(true, std::memory_order_relaxed);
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
  action.sa_flags = SA_RESETHAND;  // a second Ctrl-C ends the program at once
  sigaction(SIGINT, &action, nullptr);
}

bool Interrupted() {
  return interrupted.load(std::memory_order_relaxed);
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
