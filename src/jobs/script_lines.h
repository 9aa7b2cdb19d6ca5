// Line and column of a position in a template, for messages.
//
// The generator counts positions in UTF-16 code units from 1; people count
// lines from 1 and columns in characters. The line starts are found once
// per template and shared, read-only, by every run over it.
#pragma once

#include <cstdint>
#include <vector>

#include "wendro/text.h"

namespace wendro::jobs {

struct LineColumn {
  int32_t line = 1;
  int32_t column = 1;
};

class ScriptLines {
 public:
  explicit ScriptLines(Text script);

  const Text& Script() const { return script_; }
  // The line and column (both 1-based, the column in characters, a
  // surrogate pair being one) of a 1-based position; positions outside the
  // script are taken to its nearest end.
  LineColumn At(int32_t position) const;

 private:
  Text script_;
  std::vector<int32_t> line_starts_;  // 0-based offsets of each line's first unit
};

}  // namespace wendro::jobs
