// The unified diff of --check, exactly as diff -u and patch read it.
#include <gtest/gtest.h>

#include "cli/unified_diff.h"

namespace wendro::cli {
namespace {

// Equal texts give an empty string without even the two header lines, so an empty result means no
// difference.
TEST(UnifiedDiff, EqualTextsGiveNothing) {
  EXPECT_EQ(UnifiedDiff("a\nb\n", "a\nb\n", "x", "x"), "");
}

// Eleven unchanged lines lie between the changes at 3 and 15, more than the six that two contexts
// cover, so there are two hunks. The second starts at 12 and counts five lines on each side: 12,
// 13, 14 and 16, plus the removed 15 or the added "seventeen".
TEST(UnifiedDiff, HunksWithThreeLinesOfContext) {
  std::string a = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n";
  std::string b = "1\n2\nthree\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n16\nseventeen\n";
  EXPECT_EQ(UnifiedDiff(a, b, "old/f", "new/f"),
            "--- old/f\n+++ new/f\n"
            "@@ -1,6 +1,6 @@\n 1\n 2\n-3\n+three\n 4\n 5\n 6\n"
            "@@ -12,5 +12,5 @@\n 12\n 13\n 14\n-15\n 16\n+seventeen\n");
}

// The six unchanged lines b to g are just the three after one change and the three before the
// next, so the contexts touch and one hunk holds both.
TEST(UnifiedDiff, ChangesCloseTogetherShareAHunk) {
  std::string a = "a\nb\nc\nd\ne\nf\ng\nh\n";
  std::string b = "A\nb\nc\nd\ne\nf\ng\nH\n";
  EXPECT_EQ(UnifiedDiff(a, b, "f", "f"),
            "--- f\n+++ f\n@@ -1,8 +1,8 @@\n-a\n+A\n b\n c\n d\n e\n f\n g\n-h\n+H\n");
}

TEST(UnifiedDiff, NewFileAndMissingFinalLineBreak) {
  EXPECT_EQ(UnifiedDiff("", "x\ny", "/dev/null", "out/T.cs"),
            "--- /dev/null\n+++ out/T.cs\n@@ -0,0 +1,2 @@\n+x\n+y\n\\ No newline at end of file\n");
  // The texts differ in the final line break alone, which still counts as a changed line. A count
  // of 1 is left out of the hunk header.
  EXPECT_EQ(UnifiedDiff("x\n", "x", "f", "f"),
            "--- f\n+++ f\n@@ -1 +1 @@\n-x\n+x\n\\ No newline at end of file\n");
  EXPECT_EQ(UnifiedDiff("a\nb\n", "", "f", "f"), "--- f\n+++ f\n@@ -1,2 +0,0 @@\n-a\n-b\n");
  // A name with a blank gets a tab after it in the header, which marks where the name ends.
  EXPECT_EQ(UnifiedDiff("", "x\n", "/dev/null", "out/Order Lines.sql"),
            "--- /dev/null\n+++ out/Order Lines.sql\t\n@@ -0,0 +1 @@\n+x\n");
}

}  // namespace
}  // namespace wendro::cli
