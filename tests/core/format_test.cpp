// Format by pattern: each token, sections, literals, named formats, and
// the locale's separators and names, in tables.
#include <gtest/gtest.h>

#include "core/format.h"
#include "support/error_of.h"
#include "support/text_printing.h"
#include "wendro/dynamic_object.h"
#include "wendro/error.h"

namespace wendro {
namespace {

// One row: the value, the pattern that shows it, and the text expected under the locale given to
// ExpectFormats.
struct Case {
  Value value;
  Text pattern;
  Text expected;
};

// ASSERT_NE returns from this helper alone, so with an unknown locale its rows are skipped but the
// calling test goes on.
void ExpectFormats(const std::vector<Case>& cases, const char* locale_name) {
  auto locale = Locale::FromName(locale_name);
  ASSERT_NE(locale, nullptr);
  for (const Case& c : cases) {
    // All rows fail at the same line, so the trace names the value, pattern and locale of the row
    // at fault.
    SCOPED_TRACE(testing::PrintToString(c.value) + " with \"" + ToUtf8(c.pattern) + "\" in " +
                 locale_name);
    EXPECT_EQ(FormatByPattern(c.value, c.pattern, *locale), c.expected);
  }
}

// Tuesday 3 July 2001, 10:20:30.
const Date kMorning = MakeDate(DateParts{2001, 7, 3, 10, 20, 30});
// Without a time the date is at midnight.
Date At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return MakeDate(DateParts{y, mo, d, h, mi, s});
}

TEST(FormatNumber, DigitPlaceholdersAndRoundingHalfAwayFromZero) {
  // "#" drops a missing digit but the point stays, so 0 under "#.##" is a lone "."; a "#" before a
  // later "0" still shows its digit, as in 1.500. True counts as -1. Currency holds
  // ten-thousandths, so -12345 is -1.2345 and rounds to -1.235. Text that is no number comes back
  // unchanged.
  ExpectFormats(
      {
          {5, u"0", u"5"},
          {5.5, u"0", u"6"},
          {-5.5, u"0", u"-6"},
          {2.5, u"0", u"3"},
          {-0.5, u"0", u"-1"},
          {2.675, u"0.00", u"2.68"},
          {1.005, u"0.00", u"1.01"},
          {-0.001, u"0.00", u"0.00"},
          {0.999, u"0.00", u"1.00"},
          {7, u"000", u"007"},
          {1234.5, u"0", u"1235"},
          {0, u"#.##", u"."},
          {1, u"0.##", u"1."},
          {1.5, u"0.##", u"1.5"},
          {1.5, u"0.0#0", u"1.500"},
          {0, u"#", u""},
          {0.5, u"#.00", u".50"},
          {12.5, u".00", u"12.50"},
          {Value(true), u"0", u"-1"},
          {Value(0.1f), u"0.0000000000", u"0.1000000000"},
          {Value(int32_t{-2147483647 - 1}), u"#,##0", u"-2,147,483,648"},
          {Value(Currency{INT64_MAX}), u"#,##0.0000", u"922,337,203,685,477.5807"},
          {Value(Currency{-12345}), u"0.000", u"-1.235"},
          {Value(u"12.5"), u"0.00", u"12.50"},
          {Value(u"abc"), u"0.00", u"abc"},
      },
      "en_US");
}

// A comma's place decides its meaning. Between digit placeholders it groups; right after the last
// whole-number placeholder each one divides by 1000, so "0,,.0" turns 1234567 into 1.2; after the
// decimals it is plain text. Percent multiplies by 100 before rounding: 0.1234 becomes 12.34, then
// 12.3%.
TEST(FormatNumber, GroupingScalingPercentAndScientific) {
  // "E+" shows the sign of any exponent, "E-" just a minus. The whole-number placeholders set the
  // digits before the point, so "00.0E+0" gives 12.3E+3. Rounding can add a digit: 9.999 becomes
  // 10.00 and must be shifted to 1.00e+01.
  ExpectFormats(
      {
          {1234567, u"#,##0", u"1,234,567"},
          {0, u"#,##0", u"0"},
          {5, u"0,000", u"0,005"},
          {1234567.891, u"#,##0.00", u"1,234,567.89"},
          {1234567, u"#,##0,", u"1,235"},
          {1234567, u"0,,.0", u"1.2"},
          {1234567, u"0.0,,", u"1234567.0,,"},
          {1234567, u"0,\"K\"", u"1235K"},
          {0.1234, u"0.0%", u"12.3%"},
          {0.5, u"0%", u"50%"},
          {12345, u"0.00E+00", u"1.23E+04"},
          {0.000123, u"0.00E-00", u"1.23E-04"},
          {12345, u"0.00E-00", u"1.23E04"},
          {9.999, u"0.00e+00", u"1.00e+01"},
          {12345, u"00.0E+0", u"12.3E+3"},
          {-12345, u"0.0E+00", u"-1.2E+04"},
          {0, u"0.00E+00", u"0.00E+00"},
      },
      "en_US");
}

// Quoted text and a character after a backslash are copied, so a ";" or "#" inside quotes neither
// splits sections nor takes a digit. Digits fill the placeholders from the right across literals,
// which is how 5551234567 becomes (555) 123-4567.
TEST(FormatNumber, LiteralsAndPlainCharacters) {
  ExpectFormats(
      {
          {1234.5, u"\"$\"#,##0.00", u"$1,234.50"},
          {5, u"0\" kg\"", u"5 kg"},
          {5, u"\\#0", u"#5"},
          {5, u"0 units", u"5 units"},
          {5551234567.0, u"(000) 000-0000", u"(555) 123-4567"},
          {5, u"\"0;#\"0", u"0;#5"},
          {5, u"+0", u"+5"},
      },
      "en_US");
}

// The sections serve positive, negative, zero and null values in that order. A negative section
// brings its own sign, so -5 under "(0)" is "(5)" with no minus. An empty section falls back to
// the first, and the minus returns. Null and an empty Value take the fourth section; without one,
// Null gives empty text.
TEST(FormatNumber, SectionsByTheSignOfTheValue) {
  ExpectFormats(
      {
          {5, u"0;(0)", u"5"},
          {-5, u"0;(0)", u"(5)"},
          {0, u"0;(0)", u"0"},
          {0, u"0;(0);\"zero\"", u"zero"},
          {-5, u"0;;\"zero\"", u"-5"},
          {0, u"0.0;(0);", u"0.0"},
          {Value::Null(), u"0;-0;0;\"n/a\"", u"n/a"},
          {Value::Null(), u"0;-0", u""},
          {Value(), u"0;-0;0;\"none\"", u"none"},
      },
      "en_US");
}

// Patterns are written with "." for decimals and "," for groups in any locale; the output swaps in
// the locale's own. Text values are read by the locale too, so "12,5" is twelve and a half here.
// An empty pattern shows the plain number.
TEST(FormatNumber, SeparatorsOfTheLocale) {
  ExpectFormats(
      {
          {1234567.891, u"#,##0.00", u"1.234.567,89"},
          {0.1234, u"0.0%", u"12,3%"},
          {12345, u"0.00E+00", u"1,23E+04"},
          {Value(u"12,5"), u"0.00", u"12,50"},
          {3.5, u"", u"3,5"},
      },
      "de_DE");
}

// "m" means minutes right after an hour and the month elsewhere: "h:mm mm" gives 10:20 and then
// 07. "n" is minutes anywhere. "y" is the day of the year, 184 for 3 July 2001.
TEST(FormatDate, EveryToken) {
  // An AM/PM or A/P token switches the hours to the 12-hour clock, where hour 0 shows as 12;
  // without one, 22 stays 22. Apostrophes do not quote: they are copied and the tokens between
  // them still work.
  ExpectFormats(
      {
          {kMorning, u"d dd ddd dddd", u"3 03 Tue Tuesday"},
          {kMorning, u"m mm mmm mmmm", u"7 07 Jul July"},
          {kMorning, u"yy yyyy y", u"01 2001 184"},
          {kMorning, u"q w ww", u"3 3 27"},
          {kMorning, u"ddddd", u"7/3/2001"},
          {kMorning, u"dddddd", u"Tuesday, July 3, 2001"},
          {kMorning, u"DD/MM/YYYY", u"03/07/2001"},
          {At(2001, 7, 3, 9, 5, 7), u"h:n:s hh:nn:ss", u"9:5:7 09:05:07"},
          {kMorning, u"hh:mm", u"10:20"},
          {kMorning, u"h:mm mm", u"10:20 07"},
          {kMorning, u"mm/dd hh:mm:ss", u"07/03 10:20:30"},
          {At(2001, 7, 3, 22, 20), u"h AM/PM", u"10 PM"},
          {At(2001, 7, 3, 22, 20), u"h am/pm", u"10 pm"},
          {At(2001, 7, 3, 22, 20), u"h A/P", u"10 P"},
          {At(2001, 7, 3, 9, 20), u"hh a/p", u"09 a"},
          {At(2001, 7, 3, 0, 5), u"h:nn AM/PM", u"12:05 AM"},
          {At(2001, 7, 3, 12, 0), u"hh AM/PM", u"12 PM"},
          {At(2001, 7, 3, 22, 20), u"hh", u"22"},
          {kMorning, u"\"Day\" d", u"Day 3"},
          {kMorning, u"\\d d", u"d 3"},
          {kMorning, u"yyyy-mm-dd", u"2001-07-03"},
          {kMorning, u"'yyyy-mm-dd'", u"'2001-07-03'"},
      },
      "en_US");
}

// The first week may be short. 1 January 2005 is a Saturday and fills week 1 alone, so the next
// day opens week 2 and the year ends in week 53. In 2006 the year starts on a Sunday and week 1
// has all seven days.
TEST(FormatDate, WeeksStartOnSundayAndWeekOneHoldsTheFirstOfJanuary) {
  ExpectFormats(
      {
          {At(2005, 1, 1), u"ww w", u"1 7"},  // a Saturday
          {At(2005, 1, 2), u"ww w", u"2 1"},  // the Sunday after
          {At(2005, 12, 31), u"ww", u"53"},
          {At(2006, 1, 1), u"ww", u"1"},  // a Sunday
          {At(2006, 1, 7), u"ww", u"1"},
          {At(2006, 1, 8), u"ww", u"2"},
          {At(2000, 12, 31), u"y q", u"366 4"},
      },
      "en_US");
}

// The order of the parts comes from the pattern, while names and separators come from the locale:
// "/" is a placeholder that prints as "." in German.
TEST(FormatDate, NamesAndSeparatorsOfTheLocale) {
  ExpectFormats(
      {
          {kMorning, u"dddd d mmmm", u"Dienstag 3 Juli"},
          {kMorning, u"dd/mm/yyyy hh:nn", u"03.07.2001 10:20"},
      },
      "de_DE");
  // The literal "de" of the Spanish long date stays a literal.
  ExpectFormats({{kMorning, u"dddd d mmmm", u"martes 3 julio"},
                 {kMorning, u"Long Date", u"martes, 3 de julio de 2001"}},
                "es_ES");
}

// The pattern, not the value's type, picks the number or date form. A date is a count of days with
// the time as its fraction, so 37075.5 is noon on 3 July 2001.
TEST(FormatByPattern, NumbersAndDatesCrossOverByThePattern) {
  ExpectFormats(
      {
          {Date{37075.5}, u"0.00", u"37075.50"},
          {37075, u"yyyy-mm-dd", u"2001-07-03"},
          {Date{37075.5}, u"\"at noon\"", u"at noon"},
      },
      "en_US");
  auto en = Locale::FromName("en_US");
  // A day number too large for a date raises error 6 instead of giving a wrong year; an object
  // under a number pattern raises 13.
  EXPECT_EQ(ErrorOf([&] { FormatByPattern(Value(1e9), u"yyyy", *en); }), 6);
  EXPECT_EQ(ErrorOf([&] { FormatByPattern(Value(DynamicObject::create()), u"0", *en); }), 13);
}

// Names match in any case. Yes/No and its kin test for nonzero, so 5 and -1 are both Yes. A number
// under a date name is read as a day count, and Null gives empty text.
TEST(FormatByPattern, NamedFormats) {
  ExpectFormats(
      {
          {1234.5, u"General Number", u"1234.5"},
          {1234.5, u"Currency", u"$1,234.50"},
          {-1234.5, u"currency", u"-$1,234.50"},
          {1234.567, u"Fixed", u"1234.57"},
          {1234.567, u"Standard", u"1,234.57"},
          {0.1234, u"PERCENT", u"12.34%"},
          {1234.5, u"Scientific", u"1.23E+03"},
          {0, u"Yes/No", u"No"},
          {5, u"yes/no", u"Yes"},
          {-1, u"Yes/No", u"Yes"},
          {Value(true), u"True/False", u"True"},
          {0, u"On/Off", u"Off"},
          {kMorning, u"General Date", u"7/3/2001 10:20:30 AM"},
          {kMorning, u"Long Date", u"Tuesday, July 3, 2001"},
          {kMorning, u"Medium Date", u"03-Jul-01"},
          {kMorning, u"Short Date", u"7/3/2001"},
          {kMorning, u"Long Time", u"10:20:30 AM"},
          {kMorning, u"Medium Time", u"10:20 AM"},
          {kMorning, u"short time", u"10:20"},
          {37075.5, u"General Date", u"7/3/2001 12:00:00 PM"},
          {Value::Null(), u"Currency", u""},
      },
      "en_US");
  // The same names follow the locale: in German the currency sign comes last, after a no-break
  // space, and times use the 24-hour clock.
  ExpectFormats(
      {
          {1234.5, u"General Number", u"1234,5"},
          {1234.5, u"Currency", u"1.234,50\u00a0€"},
          {kMorning, u"Long Date", u"Dienstag, 3. Juli 2001"},
          {kMorning, u"General Date", u"03.07.2001 10:20:30"},
          {kMorning, u"Long Time", u"10:20:30"},
      },
      "de_DE");
}

}  // namespace
}  // namespace wendro
