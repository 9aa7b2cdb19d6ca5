// LeadingNumber: the number a text starts with.
#include <gtest/gtest.h>

#include "expr/operators.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

// Pins down how much of a text counts as its leading number: blanks, tabs and line feeds are
// skipped even between digits, while a carriage return or an exponent without digits ends it.
TEST(LeadingNumber, ReadsTheLeadingNumber) {
  auto en = Locale::FromName("en_US");
  const struct {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"", 0},          {u"abc", 0},      {u"True", 0}, {u"12abc", 12}, {u" 1 2 ", 12},
      {u"1\t2\n3", 123}, {u"-4.5", -4.5},  {u"+7", 7},   {u".5", 0.5},   {u"5.", 5},
      {u"1e3", 1000},    {u"1E+3x", 1000}, {u"2E", 2},   {u"2E-", 2},    {u"1,000", 1},
      {u"$5", 0},        {u"1E-999", 0},   {u"-", 0},    {u"1\r2", 1},   {u"0.25", 0.25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text, *en), c.value) << ToUtf8(c.text);
  }
}

TEST(LeadingNumber, AcceptsTheLocaleDecimalSeparator) {
  auto de = Locale::FromName("de_DE");
  ASSERT_NE(de, nullptr);
  EXPECT_EQ(LeadingNumber(u"0,25", *de), 0.25);
  EXPECT_EQ(LeadingNumber(u"0.25", *de), 0.25);
  // The point is a decimal separator here too, so the text reads as 1.000 and stops at the comma,
  // giving 1.
  EXPECT_EQ(LeadingNumber(u"1.000,5", *de), 1);
}

TEST(LeadingNumber, BeyondTheDoubleRangeIsAnOverflow) {
  auto en = Locale::FromName("en_US");
  try {
    // The result is dropped because the throw is what counts; FAIL is reached only without one.
    LeadingNumber(u"1E999", *en);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 6);
  }
  EXPECT_THROW(LeadingNumber(u"-1E400", *en), AutomationError);
}

}  // namespace
}  // namespace wendro
