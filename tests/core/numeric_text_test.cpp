/*
 * Runs one table of texts through IsNumericText under a full-stop and a comma locale, then checks
 * the values ParseNumericText reads from such texts. The two functions must agree: what the first
 * accepts the second reads, by the same separators. One text can be valid in both locales and
 * still mean different numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/text_printing.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

// A text and whether it counts as a number under each of the two locales.
struct Case {
  const char16_t* text;
  bool en_us;
  bool de_de;
};

// The same texts under a full-stop and a comma locale.
const Case kCases[] = {
    {u"1.5", true, true},      {u"1,5", true, true},    // a group between two digits
    {u"1,234", true, true},    {u"1.234", true, true},  // a group in one, a decimal in the other
    {u"1,234.5", true, false}, {u"1.234,5", false, true}, {u"12,34,567", true, false},
    {u",123", false, true},  // group only between digits
    {u"123,", false, true},    {u"1,,2", false, false},   {u"1.234.567", false, true},
    {u"1e5", true, true},      {u"1E5", true, true},      {u"1e+5", true, true},
    {u"2.5E-3", true, true},   {u"2,5E-3", true, true},  // a group in one, a decimal in the other
    {u"1e", false, false},     {u"e5", false, false},     {u"+7", true, true},
    {u"-7", true, true},       {u"+-7", false, false},    {u"7-", false, false},
    {u".5", true, false},      {u",5", false, true},      {u"5.", true, false},
    {u"5,", false, true},      {u".", false, false},      {u",", false, false},
    {u"  42  ", true, true},   {u"\t42", false, false},   {u"42\n", false, false},
    {u"", false, false},       {u"   ", false, false},    {u"True", false, false},
    {u"False", false, false},  {u"$5", false, false},     {u"(5)", false, false},
    {u"&H1F", false, false},   {u"0x1F", false, false},   {u"1 2", false, false},
    {u"1.2.3", false, true},   {u"\uff11", false, false},  // fullwidth digit
};

// A group separator needs a digit on both sides, but group sizes are not checked: "12,34,567"
// passes in en_US while "123," and "1,,2" fail. Blanks around the number are allowed, a tab or
// line break is not.
TEST(IsNumericText, FollowsTheLocaleSeparators) {
  auto en = Locale::FromName("en_US");
  auto de = Locale::FromName("de_DE");
  ASSERT_TRUE(en && de);
  for (const Case& c : kCases) {
    EXPECT_EQ(IsNumericText(c.text, *en), c.en_us) << ToUtf8(c.text) << " under en_US";
    EXPECT_EQ(IsNumericText(c.text, *de), c.de_de) << ToUtf8(c.text) << " under de_DE";
  }
}

TEST(ParseNumericText, ReadsWhatTheTestAccepts) {
  auto en = Locale::FromName("en_US");
  auto de = Locale::FromName("de_DE");
  EXPECT_EQ(ParseNumericText(u" 1,234.5 ", *en), 1234.5);
  EXPECT_EQ(ParseNumericText(u"1.234,5", *de), 1234.5);
  EXPECT_EQ(ParseNumericText(u"1.5", *en), 1.5);
  // The full stop is dropped as a group separator, so the digits join to 15; no error warns of a
  // text written for another locale.
  EXPECT_EQ(ParseNumericText(u"1.5", *de), 15) << "a group separator in de_DE";
  EXPECT_EQ(ParseNumericText(u"1,5", *de), 1.5);
  EXPECT_EQ(ParseNumericText(u"+.5", *en), 0.5);
  EXPECT_EQ(ParseNumericText(u"-2E2", *en), -200);
  // Text that is not numeric gives an empty result, which keeps it apart from a real 0.
  EXPECT_FALSE(ParseNumericText(u"abc", *en));
  // An exponent beyond the range of double is still a number: the result is present and infinite,
  // so callers cannot take a value as finite.
  EXPECT_TRUE(std::isinf(*ParseNumericText(u"1E999", *en)));
}

}  // namespace
}  // namespace wendro
