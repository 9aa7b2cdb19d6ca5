// When a run's start gets its text's analysis: a program's first run of a
// text goes without (it would cost as much as the run), its next one with,
// and the memory of texts seen once stays bounded.
#include <gtest/gtest.h>

#include <string>

#include "engine/analysis_cache.h"

namespace wendro {
namespace {

// Sets the rule for one test and puts the test program's back.
class WithAnalysisStart {
 public:
  explicit WithAnalysisStart(AnalysisStart start) : before_(CurrentAnalysisStart()) {
    SetAnalysisStart(start);
  }
  ~WithAnalysisStart() { SetAnalysisStart(before_); }

 private:
  AnalysisStart before_;
};

// A text no other test runs.
Text NewText(const std::string& tag) {
  static int made = 0;
  const std::string text = "write \"" + tag + " " + std::to_string(++made) + "\";";
  return Text(text.begin(), text.end());
}

TEST(AnalysisAtStart, ComesWithTheSecondRunOfAText) {
  WithAnalysisStart rule(AnalysisStart::kOnReuse);
  const auto us = Locale::FromName("en_US");
  const auto de = Locale::FromName("de_DE");
  const Text text = NewText("reused");
  EXPECT_EQ(AnalysisAtStart(text, *us), nullptr);
  const auto second = AnalysisAtStart(text, *us);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(AnalysisAtStart(text, *us), second) << "kept for the runs after";
  // Other separators read the text differently: a text of its own.
  EXPECT_EQ(AnalysisAtStart(text, *de), nullptr);
  EXPECT_NE(AnalysisAtStart(text, *de), nullptr);
}

TEST(AnalysisAtStart, ForgetsTextsSeenOnceWhenManyFollow) {
  WithAnalysisStart rule(AnalysisStart::kOnReuse);
  const auto us = Locale::FromName("en_US");
  const Text first = NewText("forgotten");
  EXPECT_EQ(AnalysisAtStart(first, *us), nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(AnalysisAtStart(NewText("other"), *us), nullptr);
  EXPECT_EQ(AnalysisAtStart(first, *us), nullptr) << "seen too long ago";
  EXPECT_NE(AnalysisAtStart(first, *us), nullptr);
}

TEST(AnalysisAtStart, ComesAtOnceWhenTheRuleSaysAlways) {
  WithAnalysisStart rule(AnalysisStart::kAlways);
  EXPECT_NE(AnalysisAtStart(NewText("always"), *Locale::FromName("en_US")), nullptr);
}

}  // namespace
}  // namespace wendro
