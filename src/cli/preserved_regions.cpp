// Finding the preserved blocks of two texts and pairing them by name.
#include "cli/preserved_regions.h"

#include <map>
#include <optional>

#include "cli/text_lines.h"

namespace wendro::cli {
namespace {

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
    auto name = MarkerName(lines[i], "wendro:keep ");
    if (!name) continue;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (MarkerName(lines[j], "wendro:end ") == name) {
        blocks.push_back({*name, i, j});
        i = j;
        break;
      }
    }
  }
  return blocks;
}

}  // namespace

RegionMerge MergePreservedRegions(std::string_view old_text, std::string_view new_text) {
  auto old_lines = SplitLines(old_text);
  auto new_lines = SplitLines(new_text);
  // The old blocks of each name, in order; each new block takes the first
  // one left.
  const std::vector<Block> old_list = FindBlocks(old_lines);
  std::map<std::string_view, std::vector<Block>> old_blocks;
  for (const Block& block : old_list) old_blocks[block.name].push_back(block);
  std::map<std::string_view, std::size_t> used;

  RegionMerge merge;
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
    if (seen[block.name]++ >= used[block.name]) merge.orphans.emplace_back(block.name);
  }
  return merge;
}

}  // namespace wendro::cli
