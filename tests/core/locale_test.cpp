/*
 * Loads locales by name and checks what they report: separators, date patterns, case mapping,
 * names of months and days, and conversion to and from a code page. Each test looks up its own
 * locales, so none depends on another.
 */
#include <gtest/gtest.h>

#include "support/text_printing.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

TEST(Locale, SeparatorsComeFromTheLocale) {
  auto en = Locale::FromName("en_US");
  auto de = Locale::FromName("de_DE");
  // FromName gives an empty result for an unknown name, so stop here before it is dereferenced.
  ASSERT_TRUE(en && de);
  EXPECT_EQ(en->DecimalSeparator(), u'.');
  EXPECT_EQ(en->GroupSeparator(), u',');
  EXPECT_EQ(en->DateSeparator(), u"/");
  EXPECT_EQ(en->TimeSeparator(), u":");
  EXPECT_EQ(de->DecimalSeparator(), u',');
  EXPECT_EQ(de->GroupSeparator(), u'.');
  EXPECT_EQ(de->DateSeparator(), u".");
  EXPECT_EQ(de->ShortDatePattern(), u"dd/mm/yyyy");
  EXPECT_EQ(en->ShortDatePattern(), u"m/d/yyyy");
}

TEST(Locale, UnknownNameGivesNothing) {
  EXPECT_FALSE(Locale::FromName("xx_NOWHERE"));
}

TEST(Locale, CaseMappingIsLocaleAware) {
  auto en = Locale::FromName("en_US");
  auto tr = Locale::FromName("tr_TR");
  EXPECT_EQ(en->ToUpper(u"\u00f1and\u00fa"), u"\u00d1AND\u00da");
  EXPECT_EQ(en->ToLower(u"ABC"), u"abc");
  // Turkish pairs "i" with a dotted capital, so a mapping blind to the locale would give a plain
  // "I" and fail.
  EXPECT_EQ(tr->ToUpper(u"i"), u"\u0130");
}

TEST(Locale, NamesOfMonthsAndDays) {
  auto en = Locale::FromName("en_US");
  auto de = Locale::FromName("de_DE");
  EXPECT_EQ(en->MonthName(7, false), u"July");
  // Days count from 1 for Sunday.
  EXPECT_EQ(en->DayName(1, false), u"Sunday");
  EXPECT_EQ(de->MonthName(3, false), u"M\u00e4rz");
}

TEST(Locale, CodePageReportsWhatItCannotRepresent) {
  auto en = Locale::FromName("en_US");
  EXPECT_EQ(en->CodePageName(), "windows-1252");
  std::vector<std::size_t> bad;
  EXPECT_EQ(en->ToCodePage(u"\u00f1\u20ac", &bad), std::string("\xF1\x80"));
  EXPECT_TRUE(bad.empty());
  // One character that does not fit leaves no result at all, but the scan goes on, so the list
  // holds the index of both misfits, 1 and 3.
  EXPECT_FALSE(en->ToCodePage(u"a\u0416b\u4e2d", &bad));
  EXPECT_EQ(bad, (std::vector<std::size_t>{1, 3}));
  EXPECT_EQ(en->FromCodePage("\xD1"), Text(u"\u00d1"));
}

}  // namespace
}  // namespace wendro
