// --max-output: the most code one run may produce.
//
// A template whose loop never ends while it writes would fill the memory
// long before any --timeout: the run is cancelled as soon as its Code
// passes the limit. The size counts the bytes of Code as written (UTF-8),
// measured from the Progress callback at every step: only what was added
// since the last step is counted, so the check costs next to nothing.
#pragma once

#include <cstdint>

#include "wendro/value.h"

namespace wendro::cli {

constexpr std::uint64_t kDefaultMaxOutputBytes = 256ull << 20;

class OutputMeter {
 public:
  explicit OutputMeter(std::uint64_t limit_bytes) : limit_(limit_bytes) {}
  // Whether the code has passed the limit; never with a limit of 0.
  bool Passed(const Text& code);

 private:
  std::uint64_t limit_;
  std::size_t counted_units_ = 0;  // code units of Code already counted
  std::uint64_t bytes_ = 0;
};

}  // namespace wendro::cli
