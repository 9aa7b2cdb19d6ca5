// CMPG::Tiempo: waits a number of seconds while the host keeps running.
//
// Each pass lets the host process its pending events and then sleeps
// briefly, so the wait neither freezes the host's user interface nor spins
// a core. The wait ends when the local clock, read in whole seconds,
// reaches the deadline, or when the steady clock shows that the whole wait
// has passed: a local clock set back (end of summer time) cannot stretch
// it. The deadline carries the date, so a wait that spans midnight ends on
// time.
#include <cmath>
#include <optional>

#include "wendro/cmpg.h"

namespace wendro {
namespace {

// Short enough for the host's events to feel immediate.
constexpr double kPassSeconds = 0.02;

// Whole seconds from 0 to 59, blanks around them allowed.
std::optional<int> ReadSeconds(TextView text) {
  TextView digits = TrimSpaces(text);
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int value = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (value > 59) return std::nullopt;
  return value;
}

// A local date and time in whole seconds since the date epoch. The small
// offset keeps a time that is a whole second from reading as the second
// before through the rounding of the day fraction.
int64_t WholeSeconds(Date date) {
  return static_cast<int64_t>(std::floor(date.serial * 86400.0 + 1e-4));
}

}  // namespace

Value CMPG::Tiempo(const Text& Segundos) {
  std::optional<int> wait = ReadSeconds(Segundos);
  if (!wait) return Value();
  Host& host = *host_;
  const int64_t deadline = WholeSeconds(host.Now()) + *wait;
  const double steady_start = host.SteadySeconds();
  while (WholeSeconds(host.Now()) < deadline && host.SteadySeconds() - steady_start < *wait) {
    host.ProcessEvents();
    host.Sleep(kPassSeconds);
  }
  return Value();
}

}  // namespace wendro
