// The lines of a UTF-8 text, each with its line break, so that joining them
// gives the text back byte for byte: what the diff and the preserved regions
// of generated files both work on.
#pragma once

#include <string_view>
#include <vector>

namespace wendro::cli {

inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

}  // namespace wendro::cli
