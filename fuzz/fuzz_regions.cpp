// Preserved regions: merging the old file's regions into a new text and
// merging them again into the result changes nothing more.
//
// Input: OLD-TEXT 0xFF NEW-TEXT
#include "cli/preserved_regions.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  wendro::fuzz::FuzzInput input(data, size);
  auto [old_text, new_text] = input.TwoTexts();
  wendro::cli::RegionMerge once = wendro::cli::MergePreservedRegions(old_text, new_text);
  wendro::cli::RegionMerge twice = wendro::cli::MergePreservedRegions(old_text, once.text);
  if (twice.text != once.text) wendro::fuzz::Finding("a second merge changes the text");
  return 0;
}
