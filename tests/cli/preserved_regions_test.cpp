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
      // a name is needed, and it ends at the first blank
      {"wendro:keep \nmine\nwendro:end \n", "wendro:keep \nnew\nwendro:end \n",
       "wendro:keep \nnew\nwendro:end \n"},
      {"<!-- wendro:keep a -->\nmine\n<!-- wendro:end a -->\n",
       "<!-- wendro:keep a -->\r\nnew\r\n<!-- wendro:end a -->\r\n",
       "<!-- wendro:keep a -->\r\nmine\n<!-- wendro:end a -->\r\n"},
      // an empty old block empties the new one
      {"wendro:keep a\nwendro:end a\n", "wendro:keep a\nnew\nwendro:end a\n",
       "wendro:keep a\nwendro:end a\n"},
      // inside a block, markers of other names are its content
      {"wendro:keep a\nwendro:end b\nwendro:keep c\nwendro:end a\n",
       "wendro:keep a\nwendro:end a\n",
       "wendro:keep a\nwendro:end b\nwendro:keep c\nwendro:end a\n"},
      // the new text's stray markers are only text
      {"x\n", "wendro:end a\nwendro:keep b\n", "wendro:end a\nwendro:keep b\n"},
  };
  for (const auto& c : cases) {
    RegionMerge merge = MergePreservedRegions(c.old_text, c.new_text);
    EXPECT_EQ(merge.text, c.merged) << c.old_text;
    EXPECT_TRUE(merge.orphans.empty()) << c.old_text;
    EXPECT_TRUE(merge.problems.empty()) << c.old_text;
  }
}

// Where the old file's markers leave the bounds of its hand code unknown,
// nothing is merged: the problem names the line and the region.
TEST(PreservedRegions, UnsoundOldMarkersAreProblems) {
  const struct {
    const char* old_text;
    std::size_t line;  // of the first problem
    const char* says;
    std::size_t problems = 1;
  } cases[] = {
      {"a\n# wendro:keep x\nMY HAND CODE\nb\n", 2, "region \"x\" has no \"wendro:end x\" line"},
      {"wendro:keep x\nmine\nwendro:end y\n", 1, "region \"x\" has no \"wendro:end x\""},
      // end before start: the end has no start, the start no end
      {"a\nwendro:end x\nmine\nwendro:keep x\n", 2,
       "\"wendro:end x\" ends a preserved region that does not start before it", 2},
      {"wendro:keep x\none\nwendro:end x\ntwo\nwendro:end x\n", 5, "does not start before it"},
      {"wendro:keep x\none\nwendro:keep x\ntwo\nwendro:end x\n", 3,
       "region \"x\" starts again before it ended (it started on line 1)"},
  };
  for (const auto& c : cases) {
    RegionMerge merge = MergePreservedRegions(c.old_text, "wendro:keep x\nwendro:end x\n");
    ASSERT_EQ(merge.problems.size(), c.problems) << c.old_text;
    EXPECT_EQ(merge.problems[0].line, c.line) << c.old_text;
    EXPECT_NE(merge.problems[0].text.find(c.says), std::string::npos) << merge.problems[0].text;
    EXPECT_EQ(merge.text, "");
  }
}

// Hand code whose marker-like line would pair with a marker the template
// writes alone: merging would give a file whose blocks the next run reads
// otherwise, so the merge is refused and names the hand code's line.
TEST(PreservedRegions, HandMarkerPairingWithTemplateStrayIsAProblem) {
  const struct {
    const char* old_text;
    const char* new_text;
    std::size_t line;  // 0 when the merge is sound
  } cases[] = {
      {"wendro:keep a\nwendro:end body\nwendro:end a",
       "wendro:keep body\nwendro:keep a\nwendro:end a\n", 2},
      {"wendro:keep a\nA\nwendro:end a\nwendro:keep c\nwendro:end s\nwendro:end c\n",
       "wendro:keep s\nwendro:keep a\nwendro:end a\nwendro:keep c\nwendro:end c\n", 5},
      // the same hand code is sound where the template writes no stray marker
      {"wendro:keep a\nwendro:end body\nwendro:end a", "wendro:keep a\nwendro:end a\n", 0},
  };
  for (const auto& c : cases) {
    RegionMerge merge = MergePreservedRegions(c.old_text, c.new_text);
    if (c.line == 0) {
      EXPECT_TRUE(merge.problems.empty()) << c.old_text;
      EXPECT_EQ(MergePreservedRegions(c.old_text, merge.text).text, merge.text);
      continue;
    }
    ASSERT_EQ(merge.problems.size(), 1u) << c.old_text;
    EXPECT_EQ(merge.problems[0].line, c.line);
    EXPECT_NE(merge.problems[0].text.find("pairs with a marker the template writes"),
              std::string::npos)
        << merge.problems[0].text;
    EXPECT_EQ(merge.text, "");
  }
}

// An orphan of blank lines loses nothing: it goes without a word.
TEST(PreservedRegions, EmptyOrphanIsDropped) {
  std::string old_text =
      "# wendro:keep gone\n\n  \t\r\n# wendro:end gone\n"
      "# wendro:keep full\n x\n# wendro:end full\n";
  RegionMerge merge = MergePreservedRegions(old_text, "new\n");
  EXPECT_EQ(merge.orphans, std::vector<std::string>{"full"});
  EXPECT_EQ(merge.text, "new\n");
}

}  // namespace
}  // namespace wendro::cli
