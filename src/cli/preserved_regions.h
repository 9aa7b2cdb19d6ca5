// Preserved regions: hand-written code that survives regeneration.
//
// A block starts on a line holding "wendro:keep NAME" and ends on the next
// line holding "wendro:end NAME", whatever comment syntax surrounds the
// markers. When a file is generated again, the lines between the markers of
// each block of the old file replace those of the same-named block in the
// new text; the marker lines themselves come from the new text, so a
// template may change its comment style. Blocks of the same name pair up in
// order of appearance. A block of the old file without a partner in the new
// text is an orphan: the caller decides whether it may be dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wendro::cli {

struct RegionMerge {
  std::string text;                  // the new text with the old blocks' lines
  std::vector<std::string> orphans;  // names of old blocks with no partner
};

RegionMerge MergePreservedRegions(std::string_view old_text, std::string_view new_text);

}  // namespace wendro::cli
