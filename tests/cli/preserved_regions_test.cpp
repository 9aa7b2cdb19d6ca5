// Preserved regions: kept, paired, orphaned, and markers that make no block.
#include <gtest/gtest.h>

#include "cli/preserved_regions.h"

namespace wendro::cli {
namespace {

TEST(PreservedRegions, OldLinesReplaceNewOnesMarkersFromNewText) {
  std::string old_text =
      "class A {\n"
      "  // wendro:keep methods\n"
      "  void Mine() {}\n"
      "  int more;\n"
      "  // wendro:end methods\n"
      "};\n";
  std::string new_text =
      "class A {\n"
      "  int added;\n"
      "  /* wendro:keep methods */\n"
      "  /* wendro:end methods */\n"
      "};\n";
  RegionMerge merge = MergePreservedRegions(old_text, new_text);
  EXPECT_EQ(merge.text,
            "class A {\n"
            "  int added;\n"
            "  /* wendro:keep methods */\n"
            "  void Mine() {}\n"
            "  int more;\n"
            "  /* wendro:end methods */\n"
            "};\n");
  EXPECT_TRUE(merge.orphans.empty());
}

TEST(PreservedRegions, BlocksPairByNameThenByOrder) {
  std::string old_text =
      "-- wendro:keep a\nA1\n-- wendro:end a\n"
      "-- wendro:keep b\nB\n-- wendro:end b\n"
      "-- wendro:keep a\nA2\n-- wendro:end a\n";
  std::string new_text =
      "-- wendro:keep b\n-- wendro:end b\n"
      "-- wendro:keep a\nnew\n-- wendro:end a\n"
      "-- wendro:keep a\n-- wendro:end a\n"
      "-- wendro:keep a\nthird\n-- wendro:end a";
  RegionMerge merge = MergePreservedRegions(old_text, new_text);
  EXPECT_EQ(merge.text,
            "-- wendro:keep b\nB\n-- wendro:end b\n"
            "-- wendro:keep a\nA1\n-- wendro:end a\n"
            "-- wendro:keep a\nA2\n-- wendro:end a\n"
            "-- wendro:keep a\nthird\n-- wendro:end a");
  EXPECT_TRUE(merge.orphans.empty());
}

// A renamed block is an orphan under its old name, and the new text is
// used as it is.
TEST(PreservedRegions, BlockWithoutPartnerIsAnOrphan) {
  std::string old_text = "x\n# wendro:keep custom\nmine\n# wendro:end custom\n";
  std::string new_text = "x\n# wendro:keep extra\ngenerated\n# wendro:end extra\n";
  RegionMerge merge = MergePreservedRegions(old_text, new_text);
  EXPECT_EQ(merge.orphans, std::vector<std::string>{"custom"});
  EXPECT_EQ(merge.text, new_text);
}

TEST(PreservedRegions, MarkersThatAreNoBlock) {
  const struct {
    const char* old_text;
    const char* new_text;
    const char* merged;
  } cases[] = {
      // no end marker: not a block, nothing kept, no orphan
      {"wendro:keep a\nmine\n", "wendro:keep a\nnew\nwendro:end a\n",
       "wendro:keep a\nnew\nwendro:end a\n"},
      // the end must carry the same name
      {"wendro:keep a\nmine\nwendro:end b\n", "wendro:keep a\nwendro:end a\n",
       "wendro:keep a\nwendro:end a\n"},
      // a name is needed, and it ends at the first blank
      {"wendro:keep \nmine\nwendro:end \n", "wendro:keep \nnew\nwendro:end \n",
       "wendro:keep \nnew\nwendro:end \n"},
      {"<!-- wendro:keep a -->\nmine\n<!-- wendro:end a -->\n",
       "<!-- wendro:keep a -->\r\nnew\r\n<!-- wendro:end a -->\r\n",
       "<!-- wendro:keep a -->\r\nmine\n<!-- wendro:end a -->\r\n"},
      // an empty old block empties the new one
      {"wendro:keep a\nwendro:end a\n", "wendro:keep a\nnew\nwendro:end a\n",
       "wendro:keep a\nwendro:end a\n"},
  };
  for (const auto& c : cases) {
    RegionMerge merge = MergePreservedRegions(c.old_text, c.new_text);
    EXPECT_EQ(merge.text, c.merged) << c.old_text;
    EXPECT_TRUE(merge.orphans.empty()) << c.old_text;
  }
}

}  // namespace
}  // namespace wendro::cli
