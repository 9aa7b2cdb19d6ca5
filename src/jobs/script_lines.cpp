// Line starts of a template, and positions turned into lines and columns.
#include "jobs/script_lines.h"

#include <algorithm>

namespace wendro::jobs {

ScriptLines::ScriptLines(Text script) : script_(std::move(script)) {
  line_starts_.push_back(0);
  for (std::size_t i = 0; i < script_.size(); ++i) {
    if (script_[i] == u'\n') line_starts_.push_back(static_cast<int32_t>(i + 1));
  }
}

LineColumn ScriptLines::At(int32_t position) const {
  int32_t offset = std::clamp<int32_t>(position - 1, 0, static_cast<int32_t>(script_.size()));
  auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  int32_t line_start = *(after - 1);
  int32_t column = 1;
  for (int32_t i = line_start; i < offset; ++i) {
    // The second half of a surrogate pair is not a character of its own.
    if (script_[static_cast<std::size_t>(i)] < 0xDC00 ||
        script_[static_cast<std::size_t>(i)] > 0xDFFF) {
      ++column;
    }
  }
  return {static_cast<int32_t>(after - line_starts_.begin()), column};
}

}  // namespace wendro::jobs
