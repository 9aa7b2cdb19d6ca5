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

  std::size_t next = 0;
  for (const Block& block : FindBlocks(new_lines)) {
    auto found = old_blocks.find(block.name);
    std::size_t& taken = used[block.name];
    if (found == old_blocks.end() || taken >= found->second.size()) continue;
    const Block& old = found->second[taken++];
    for (; next <= block.keep_line; ++next) merge.text += new_lines[next];
    for (std::size_t i = old.keep_line + 1; i < old.end_line; ++i) merge.text += old_lines[i];
    next = block.end_line;
  }
  for (; next < new_lines.size(); ++next) merge.text += new_lines[next];

  // Orphans in the order of the old file: a name's first blocks were taken.
  std::map<std::string_view, std::size_t> seen;
  for (const Block& block : old_list) {
    bool orphan = seen[block.name]++ >= used[block.name];
    if (orphan && !HoldsOnlyBlankLines(old_lines, block)) merge.orphans.emplace_back(block.name);
  }
  return merge;
}

}  // namespace wendro::cli
