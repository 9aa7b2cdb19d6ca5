// The edit script between the lines of two texts: which lines of the old
// text go and which lines of the new text come, the rest being kept.
//
// Myers' O(ND) algorithm in its linear-space form: each step finds the
// middle snake of the shortest path through the edit graph, searching from
// both corners at once, and splits the problem there, so memory stays
// linear in the number of lines whatever the number of edits. Two things
// keep time near-linear on what a regenerated file looks like:
//   - lines that occur in only one of the texts cannot be kept, so they are
//     marked at once and left out of the search (a file whose every line
//     changed costs one pass), which keeps the script the shortest;
//   - when a middle snake costs more than a bound of the order of the
//     square root of the lines, the furthest point reached is taken as the
//     split instead, so a pathological pair of texts gets a correct but
//     possibly longer script in bounded time (as diff does).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace wendro::cli {

enum class EditOp { kEqual, kDelete, kInsert };

struct Edit {
  EditOp op;
  std::size_t old_index, new_index;  // position in each text before the edit
};

// The edits, in order; within a change, deletions come before insertions.
std::vector<Edit> ShortestEditScript(const std::vector<std::string_view>& old_lines,
                                     const std::vector<std::string_view>& new_lines);

}  // namespace wendro::cli
