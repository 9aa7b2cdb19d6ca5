// Finding the preserved blocks of two texts and pairing them by name.
//
// The new text's blocks are read leniently (a marker without its partner is
// just a line of the template's output); the old text's strictly, since
// its markers are the only record of where hand-written code begins and
// ends.
#include "cli/preserved_regions.h"

#include <map>
#include <optional>

#include "cli/text_lines.h"

namespace wendro::cli {
namespace {

constexpr std::string_view kKeep = "wendro:keep ";
constexpr std::string_view kEnd = "wendro:end ";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The NAME after a marker word on the line: the characters up to the next
// blank. Nothing when the line has no such marker.
std::optional<std::string_view> MarkerName(std::string_view line, std::string_view marker) {
  auto at = line.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(at + marker.size());
  std::size_t length = 0;
  while (length < rest.size() && !IsBlank(rest[length])) ++length;
  if (length == 0) return std::nullopt;
  return rest.substr(0, length);
}

struct Block {
  std::string_view name;
  std::size_t keep_line;  // index of the "wendro:keep" line
  std::size_t end_line;   // index of the "wendro:end" line
};

std::vector<Block> FindBlocks(const std::vector<std::string_view>& lines) {
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto name = MarkerName(lines[i], kKeep);
    if (!name) continue;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (MarkerName(lines[j], kEnd) == name) {
        blocks.push_back({*name, i, j});
        i = j;
        break;
      }
    }
  }
  return blocks;
}

std::string Quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

// The old text's blocks, or the problems that keep its hand code's bounds
// unknown. Inside a block, only its own end line and a second start of its
// own name are markers; other markers are part of its content.
struct OldBlocks {
  std::vector<Block> blocks;
  std::vector<RegionProblem> problems;
};

OldBlocks ScanOldBlocks(const std::vector<std::string_view>& lines) {
  OldBlocks found;
  std::optional<Block> open;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (open) {
      if (MarkerName(lines[i], kEnd) == open->name) {
        open->end_line = i;
        found.blocks.push_back(*open);
        open.reset();
      } else if (MarkerName(lines[i], kKeep) == open->name) {
        found.problems.push_back(
            {i + 1, "the preserved region " + Quoted(open->name) + " starts again before it " +
                        "ended (it started on line " + std::to_string(open->keep_line + 1) +
                        "); end the first one with \"wendro:end " + std::string(open->name) +
                        "\" or remove one of the keep lines"});
      }
      continue;
    }
    if (auto name = MarkerName(lines[i], kKeep)) {
      open = Block{*name, i, 0};
    } else if (auto end = MarkerName(lines[i], kEnd)) {
      found.problems.push_back(
          {i + 1, "\"wendro:end " + std::string(*end) + "\" ends a preserved region that does " +
                      "not start before it; put its \"wendro:keep " + std::string(*end) +
                      "\" line before it, or remove the end line"});
    }
  }
  if (open) {
    found.problems.push_back(
        {open->keep_line + 1, "the preserved region " + Quoted(open->name) + " has no " +
                                  "\"wendro:end " + std::string(open->name) +
                                  "\" line after it, so where its hand-written code ends is " +
                                  "unknown; add the end line, or remove the keep line"});
  }
  return found;
}

bool HoldsOnlyBlankLines(const std::vector<std::string_view>& lines, const Block& block) {
  for (std::size_t i = block.keep_line + 1; i < block.end_line; ++i) {
    for (char c : lines[i]) {
      if (!IsBlank(c)) return false;
    }
  }
  return true;
}

// The first line of a kept block's hand code that holds a marker, with
// its block: the only way a merged file can read back otherwise than the
// template wrote it.
struct HandMarker {
  const Block* block;
  std::size_t line;  // index into the old lines
  std::string marker;
};

std::optional<HandMarker> FirstHandMarker(const std::vector<std::string_view>& old_lines,
                                          const std::vector<const Block*>& kept) {
  for (const Block* old : kept) {
    if (!old) continue;
    for (std::size_t i = old->keep_line + 1; i < old->end_line; ++i) {
      for (std::string_view word : {kKeep, kEnd}) {
        if (auto name = MarkerName(old_lines[i], word)) {
          return HandMarker{old, i, std::string(word) + std::string(*name)};
        }
      }
    }
  }
  return std::nullopt;
}

// Where each new block lies in the merged text, once kept blocks took the
// old content's length.
std::vector<Block> BlocksAfterMerge(const std::vector<Block>& new_blocks,
                                    const std::vector<const Block*>& kept) {
  std::vector<Block> moved;
  std::ptrdiff_t shift = 0;  // merged line index minus new line index
  for (std::size_t b = 0; b < new_blocks.size(); ++b) {
    Block block = new_blocks[b];
    block.keep_line += shift;
    if (kept[b]) {
      shift += static_cast<std::ptrdiff_t>(kept[b]->end_line - kept[b]->keep_line) -
               static_cast<std::ptrdiff_t>(new_blocks[b].end_line - new_blocks[b].keep_line);
    }
    block.end_line += shift;
    moved.push_back(block);
  }
  return moved;
}

bool SameBlocks(const std::vector<Block>& a, const std::vector<Block>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].keep_line != b[i].keep_line ||
        a[i].end_line != b[i].end_line) {
      return false;
    }
  }
  return true;
}

// A marker line of hand code can pair with a marker that the template
// writes without its partner; the merged file's blocks are then not the
// template's, and the next run would put hand code in the wrong place.
// The merged text is read as the next run reads it, and must show the new
// text's blocks with the old content in each.
std::optional<RegionProblem> MisreadAfterMerge(const std::vector<std::string_view>& old_lines,
                                               const std::vector<Block>& new_blocks,
                                               const std::vector<const Block*>& kept,
                                               std::string_view merged) {
  auto hand = FirstHandMarker(old_lines, kept);
  if (!hand) return std::nullopt;
  if (SameBlocks(FindBlocks(SplitLines(merged)), BlocksAfterMerge(new_blocks, kept))) {
    return std::nullopt;
  }
  return RegionProblem{
      hand->line + 1,
      "the hand-written code of the preserved region " + Quoted(hand->block->name) + " holds a \"" +
          hand->marker + "\" line that pairs with a marker the template " +
          "writes without its partner, so the next run would put hand code in the wrong " +
          "place; reword that line, or make the template write both markers"};
}

}  // namespace

RegionMerge MergePreservedRegions(std::string_view old_text, std::string_view new_text) {
  auto old_lines = SplitLines(old_text);
  auto new_lines = SplitLines(new_text);
  RegionMerge merge;
  OldBlocks scan = ScanOldBlocks(old_lines);
  if (!scan.problems.empty()) {
    merge.problems = std::move(scan.problems);
    return merge;
  }
  // The old blocks of each name, in order; each new block takes the first
  // one left.
  const std::vector<Block>& old_list = scan.blocks;
  std::map<std::string_view, std::vector<Block>> old_blocks;
  for (const Block& block : old_list) old_blocks[block.name].push_back(block);
  std::map<std::string_view, std::size_t> used;

  std::vector<Block> new_blocks = FindBlocks(new_lines);
  std::vector<const Block*> kept;  // the old block each new block took, or null
  std::size_t next = 0;
  for (const Block& block : new_blocks) {
    auto found = old_blocks.find(block.name);
    std::size_t& taken = used[block.name];
    if (found == old_blocks.end() || taken >= found->second.size()) {
      kept.push_back(nullptr);
      continue;
    }
    const Block& old = found->second[taken++];
    kept.push_back(&old);
    for (; next <= block.keep_line; ++next) merge.text += new_lines[next];
    for (std::size_t i = old.keep_line + 1; i < old.end_line; ++i) merge.text += old_lines[i];
    next = block.end_line;
  }
  for (; next < new_lines.size(); ++next) merge.text += new_lines[next];

  if (auto problem = MisreadAfterMerge(old_lines, new_blocks, kept, merge.text)) {
    merge = RegionMerge{};
    merge.problems.push_back(std::move(*problem));
    return merge;
  }

  // Orphans in the order of the old file: a name's first blocks were taken.
  std::map<std::string_view, std::size_t> seen;
  for (const Block& block : old_list) {
    bool orphan = seen[block.name]++ >= used[block.name];
    if (orphan && !HoldsOnlyBlankLines(old_lines, block)) merge.orphans.emplace_back(block.name);
  }
  return merge;
}

}  // namespace wendro::cli
