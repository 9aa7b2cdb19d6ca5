// The unified diff of --check: empty exactly when the two texts are equal.
//
// Input: OLD-TEXT 0xFF NEW-TEXT
#include "cli/unified_diff.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wendro::fuzz::FuzzInput input(data, size);
  auto [old_text, new_text] = input.TwoTexts();
  std::string diff = wendro::cli::UnifiedDiff(old_text, new_text, "a/T.txt", "b/T.txt");
  if (diff.empty() != (old_text == new_text)) {
    wendro::fuzz::Finding("the diff is empty for different texts, or not for equal ones");
  }
  return 0;
}
