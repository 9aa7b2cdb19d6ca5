#include <gtest/gtest.h>

#include "support/text_printing.h"
#include "wendro/text.h"

namespace wendro {
namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  const std::string utf8 = "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a ñ € 😀 z
  Text text = FromUtf8(utf8);
  EXPECT_EQ(text, Text(u"a\u00f1\u20ac\U0001F600z"));
  EXPECT_EQ(text.size(), 6u) << "positions count UTF-16 code units";
  EXPECT_EQ(ToUtf8(text), utf8);
}

TEST(Utf8, StrictReadingNamesTheFirstBadByte) {
  std::size_t offset = 0;
  EXPECT_FALSE(FromUtf8Strict("ok\xC3(", &offset));
  EXPECT_EQ(offset, 2u);
  EXPECT_EQ(FromUtf8("ok\xFFz"), Text(u"ok\uFFFDz"));
}

TEST(Utf8, UnpairedSurrogateBecomesReplacement) {
  Text lone(1, static_cast<char16_t>(0xD800));
  EXPECT_EQ(ToUtf8(lone), "\xEF\xBF\xBD");
}

TEST(TrimSpaces, RemovesOnlyTheSpaceCharacter) {
  EXPECT_EQ(TrimSpaces(u"  a b  "), u"a b");
  EXPECT_EQ(TrimSpaces(u"\ta\n"), u"\ta\n");
  EXPECT_EQ(TrimSpaces(u"   "), u"");
}

}  // namespace
}  // namespace wendro
