// The include lines of src/ and include/ keep the one-way order of the
// layers: the library builds as one target, so no build would catch a
// lower layer that includes a higher one.
#include <gtest/gtest.h>

#include "layers/layer_order.h"

namespace wendro::layers {
namespace {

// Checks the real source tree with TreeSlips, then tests the rule on invented files with
// OrderSlips, which takes a path and a text and returns one message for each include that breaks
// the order. The slips are joined into one report, so a failing run names them all at once.
TEST(IncludeOrder, TheTreeKeepsTheOrder) {
  std::vector<std::string> slips = TreeSlips(WENDRO_SOURCE_ROOT);
  std::string report;
  for (const std::string& slip : slips) report += slip + "\n";
  EXPECT_TRUE(slips.empty()) << report;
}

TEST(IncludeOrder, JudgesEachIncludeByTheLayersOfBothEnds) {
  const struct {
    const char* path;
    const char* include;
    bool allowed;
  } cases[] = {
      {"src/core/value_conversion.cpp", "wendro/dispatch.h", false},
      {"src/core/value_conversion.cpp", "core/format.h", true},
      {"src/platform/console_host.cpp", "wendro/value.h", true},
      {"src/schema/field.cpp", "engine/interpreter.h", false},
      {"src/expr/functions.cpp", "vars/interpreter_state.h", true},
      {"src/engine/generator.cpp", "sources/schema_model.h", false},
      {"src/sources/sqlite_source.cpp", "wendro/generator.h", true},
      {"src/cli/main.cpp", "wendro/cmpg.h", true},
      {"src/helpers/cmpg.cpp", "wendro/host.h", true},
      {"src/helpers/cmpg.cpp", "wendro/schema.h", false},
      {"src/engine/generator.cpp", "helpers/error_report.h", false},
      {"src/classes.cpp", "wendro/cmpg.h", true},
      {"include/wendro/value.h", "wendro/host.h", false},
      {"include/wendro/generator.h", "wendro/schema.h", true},
  };
  for (const auto& c : cases) {
    std::string text = std::string("// a file\n#include \"") + c.include + "\"\n";
    std::vector<std::string> slips = OrderSlips(c.path, text);
    if (c.allowed) {
      EXPECT_TRUE(slips.empty()) << c.path << " -> " << c.include;
    } else {
      // This one is an ASSERT because slips[0] is read next and an empty list would have no such
      // element.
      ASSERT_EQ(slips.size(), 1u) << c.path << " -> " << c.include;
      // rfind with position 0 can match only at the start, so this tests that the message begins
      // with the path and ":2: ".
      EXPECT_EQ(slips[0].rfind(std::string(c.path) + ":2: ", 0), 0u) << slips[0];
    }
  }
}

TEST(IncludeOrder, NamesWhatHasNoPlaceInTheOrder) {
  EXPECT_EQ(OrderSlips("src/core/text.cpp", "#include \"wendro/unlisted.h\"\n").size(), 1u);
  EXPECT_EQ(OrderSlips("src/core/text.cpp", "#include \"loose.h\"\n").size(), 1u);
  // The text is empty, so the one slip comes from the path alone: a folder without a layer is
  // reported even when its file includes nothing.
  EXPECT_EQ(OrderSlips("src/newfolder/a.cpp", "").size(), 1u);
  // An include in angle brackets is not judged, so a library header needs no place in the order.
  EXPECT_TRUE(OrderSlips("src/core/text.cpp", "#include <unicode/uchar.h>\n").empty());
}

}  // namespace
}  // namespace wendro::layers
