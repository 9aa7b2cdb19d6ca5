// The template interpreter cancelled at a step the input chooses (its first
// two bytes), then asked to Generate again: the state a cancel leaves must
// be sound whatever the interpreter was doing.
#include "fuzz_input.h"
#include "generator_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wendro::fuzz::FuzzInput input(data, size);
  wendro::fuzz::RunLimits limits;
  limits.cancel_at_step = static_cast<int32_t>(input.Number(2) % 512) + 1;
  limits.generate_twice = true;
  wendro::fuzz::RunBounded(wendro::FromUtf8(input.Rest()), limits);
  return 0;
}
