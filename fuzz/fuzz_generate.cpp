// The template interpreter over a small table: the input is the script.
#include "fuzz_input.h"
#include "generator_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wendro::fuzz::FuzzInput input(data, size);
  wendro::fuzz::RunBounded(wendro::FromUtf8(input.Rest()), {});
  return 0;
}
