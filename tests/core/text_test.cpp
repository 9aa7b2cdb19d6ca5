#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The conversions take ASCII sixteen units or bytes at a time, and the
// text is made of a few hundred bytes at a time: each text here stands at
// every offset of ASCII around it, before, inside, across and after such
// blocks and such stretches, and must convert as it does alone.
TEST(Utf8, ConvertsTheSameAtEveryOffset) {
  std::vector<std::size_t> offsets;
  for (std::size_t offset = 0; offset <= 34; ++offset) offsets.push_back(offset);
  for (std::size_t offset = 220; offset <= 290; ++offset) offsets.push_back(offset);
  struct Case {
    Text text;
    std::string utf8;
    bool round_trips = true;
  };
  Text euros;
  std::string euros_utf8;
  for (int i = 0; i < 40; ++i) {
    euros += u'\u20AC';
    euros_utf8 += "\xE2\x82\xAC";
  }
  const Case cases[] = {
      {u"\u007F", "\x7F"},                                 // the last ASCII unit
      {u"\u0080", "\xC2\x80"},                             // the first that is not
      {u"\u0141", "\xC5\x81"},                             // its low byte alone is ASCII
      {u"\uFF80", "\xEF\xBE\x80"},                         // so is this one's
      {u"\U0001F600", "\xF0\x9F\x98\x80"},                 // a pair, which may span two blocks
      {Text(1, char16_t{0xD800}), "\xEF\xBF\xBD", false},  // a lone leading surrogate
      {Text(1, char16_t{0xDC00}), "\xEF\xBF\xBD", false},  // a lone trailing one
      {euros, euros_utf8},                                 // three bytes a unit, all the way
  };
  for (const Case& c : cases) {
    for (std::size_t before : offsets) {
      for (std::size_t after : {0, 1, 15, 16, 33}) {
        SCOPED_TRACE(c.utf8 + " after " + std::to_string(before) + ", before " +
                     std::to_string(after));
        const Text text = Text(before, u'a') + c.text + Text(after, u'z');
        const std::string utf8 = std::string(before, 'a') + c.utf8 + std::string(after, 'z');
        EXPECT_EQ(ToUtf8(text), utf8);
        if (c.round_trips) {
          EXPECT_EQ(FromUtf8(utf8), text);
        }
      }
    }
  }
}

TEST(Utf8, InvalidBytesAreFoundAtEveryOffset) {
  for (std::size_t before = 0; before <= 34; ++before) {
    SCOPED_TRACE(before);
    const std::string utf8 = std::string(before, 'a') + "\x80" + std::string(20, 'z');
    EXPECT_EQ(FromUtf8(utf8), Text(before, u'a') + u"\uFFFD" + Text(20, u'z'));
    std::size_t offset = 0;
    EXPECT_FALSE(FromUtf8Strict(utf8, &offset));
    EXPECT_EQ(offset, before);
  }
}

TEST(TrimSpaces, RemovesOnlyTheSpaceCharacter) {
  EXPECT_EQ(TrimSpaces(u"  a b  "), u"a b");
  EXPECT_EQ(TrimSpaces(u"\ta\n"), u"\ta\n");
  EXPECT_EQ(TrimSpaces(u"   "), u"");
}

}  // namespace
}  // namespace wendro
