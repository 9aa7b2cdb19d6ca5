// The keyword search: in place, case-insensitive, past literals, never
// outside the text.
#include <gtest/gtest.h>

#include "expr/keyword_scan.h"

namespace wendro {
namespace {

// Checks the keyword search against tables of 1-based positions in which 0 means not found, and
// ContainsKeyword reduces that answer to yes or no so each row tests both.
bool ContainsKeyword(int32_t start, TextView text, TextView keyword) {
  return FindKeyword(start, text, keyword) != 0;
}

TEST(FindKeyword, FindsOutsideLiterals) {
  // A start below 1 searches from the first character: -5 on "ab;" gives 3. An unclosed quote
  // hides the rest of the text, but not a match before it.
  const struct {
    int32_t start;
    const char16_t* text;
    const char16_t* keyword;
    int32_t found;
  } cases[] = {
      {1, u"a;b", u";", 2},
      {3, u"a;b;", u";", 4},
      {1, u"\"a;b\";", u";", 6},
      {1, u"x ELSE y", u"else", 3},
      {1, u"x \"else\" Else", u"else", 10},
      {1, u"\"never closed ; ", u";", 0},
      {1, u"a ; \"open", u";", 3},
      {0, u";", u";", 1},
      {-5, u"ab;", u";", 3},
      {9, u"ab;", u";", 0},
      {1, u"thenx", u"then", 1},
      {1, u"the", u"then", 0},
      {1, u"/- ; -/", u";", 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindKeyword(c.start, c.text, c.keyword), c.found) << ToUtf8(c.text);
    EXPECT_EQ(ContainsKeyword(c.start, c.text, c.keyword), c.found != 0) << ToUtf8(c.text);
  }
}

TEST(FindKeyword, StopsAtTheLimit) {
  // Limit 10 is where endif begins. A match starting at the limit itself does not count, so limit
  // 3 misses the else at 3.
  EXPECT_EQ(FindKeywordBefore(1, 10, u"a else b endif else", u"else"), 3);
  EXPECT_EQ(FindKeywordBefore(1, 3, u"a else b endif else", u"else"), 0);
  EXPECT_EQ(FindKeywordBefore(1, 100, u"ab", u"b"), 2);
}

TEST(KeywordAt, ComparesInPlace) {
  EXPECT_TRUE(KeywordAt(u"xWrite ", 2, u"write "));
  EXPECT_FALSE(KeywordAt(u"xwrite", 2, u"write "));
  EXPECT_FALSE(KeywordAt(u"write\t", 1, u"write "));
  EXPECT_FALSE(KeywordAt(u"wr", 0, u"w"));
  EXPECT_FALSE(KeywordAt(u"wr", 3, u"w"));
}

}  // namespace
}  // namespace wendro
