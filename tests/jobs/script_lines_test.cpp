// Positions of a template as lines and character columns.
#include <gtest/gtest.h>

#include "jobs/script_lines.h"

namespace wendro::jobs {
namespace {

TEST(ScriptLines, PositionsBecomeLinesAndCharacterColumns) {
  // "é" is one unit, the emoji a surrogate pair: two units, one character.
  ScriptLines lines(u"ab\nc\u00e9\U0001F600d\n\nz");
  const struct {
    int32_t position, line, column;
  } cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3},  {4, 2, 1},  {5, 2, 2}, {6, 2, 3},
               {8, 2, 4}, {9, 2, 5}, {10, 3, 1}, {11, 4, 1}, {0, 1, 1}, {99, 4, 2}};
  for (const auto& c : cases) {
    LineColumn at = lines.At(c.position);
    EXPECT_EQ(at.line, c.line) << c.position;
    EXPECT_EQ(at.column, c.column) << c.position;
  }
}

}  // namespace
}  // namespace wendro::jobs
