// Preserved regions: hand-written code that survives regeneration.
//
// A block starts on a line holding "wendro:keep NAME" and ends on the next
// line holding "wendro:end NAME", whatever comment syntax surrounds the
// markers. When a file is generated again, the lines between the markers of
// each block of the old file replace those of the same-named block in the
// new text; the marker lines themselves come from the new text, so a
// template may change its comment style. Blocks of the same name pair up in
// order of appearance.
//
// The old file is the one holding hand-written code, so its markers must
// say exactly where that code is: a block without its end line, an end line
// without a block before it, or a block of a name that starts again before
// it ended, is a problem, and the caller keeps the file as it is (nothing
// may guess where the hand code ends). A block of the old file without a
// partner in the new text is an orphan when it holds anything but blank
// lines (the caller decides whether it may be dropped); an empty one is
// dropped, since no code is lost with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wendro::cli {

// A marker of the old text that makes no sound block.
struct RegionProblem {
  std::size_t line = 0;  // 1-based line of the old text
  std::string text;      // what is wrong and what to do
};

struct RegionMerge {
  std::string text;                     // the new text with the old blocks' lines
  std::vector<std::string> orphans;     // names of old blocks with content and no partner
  std::vector<RegionProblem> problems;  // when not empty, nothing else is set
};

RegionMerge MergePreservedRegions(std::string_view old_text, std::string_view new_text);

}  // namespace wendro::cli
