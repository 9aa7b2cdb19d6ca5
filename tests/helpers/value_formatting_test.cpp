// SQLQuote, BracketField, VerifyValue, StringToInteger and IntegerToString.
#include <gtest/gtest.h>

#include "support/text_printing.h"
#include "wendro/cmpg.h"
#include "wendro/dynamic_object.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

// The locale goes to the host and not to CMPG, which gets its regional rules through the host; two
// of these objects can therefore use different locales side by side.
std::shared_ptr<CMPG> CmpgIn(const char* locale) {
  return CMPG::create(RecordingHost::create(Locale::FromName(locale)));
}

struct TextCase {
  Text in;
  Text out;
};

// The expected lengths follow from doubling plus the outer pair: two apostrophes become four
// inside and six in all, and an empty text is just the pair. A double quote is an ordinary
// character and stays single.
TEST(SQLQuote, DoublesEveryApostropheAndQuotes) {
  auto cmpg = CmpgIn("en_US");
  const TextCase cases[] = {
      {u"O'Brien", u"'O''Brien'"}, {u"", u"''"},         {u"'", u"''''"},
      {u"''", u"''''''"},          {u"a\"b", u"'a\"b'"}, {u"l'été", u"'l''été'"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(cmpg->SQLQuote(c.in), c.out) << ToUtf8(c.in);
}

// Blanks and tabs call for brackets, while a dot does not, so "dbo.Orders" stays as it is. Inside,
// only "]" is doubled. A name that already has brackets is treated like any other text: "[Order
// Details]" gets a new pair and its own "]" is doubled, giving three at the end.
TEST(BracketField, BracketsEveryNameThatIsNotPlainAndDoublesItsClosingBrackets) {
  auto cmpg = CmpgIn("en_US");
  const TextCase cases[] = {
      {u"Orders", u"Orders"},
      {u"dbo.Orders", u"dbo.Orders"},
      {u"Order Details", u"[Order Details]"},
      {u"a\tb", u"[a\tb]"},
      {u"a] b", u"[a]] b]"},
      {u"x]; DROP TABLE t; --", u"[x]]; DROP TABLE t; --]"},
      {u"[Order Details]", u"[[Order Details]]]"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(cmpg->BracketField(c.in), c.out) << ToUtf8(c.in);
    EXPECT_EQ(CallMethod(cmpg, u"BracketField", {Value(c.in)}), Value(c.out));
  }
}

// One value with the text expected in each locale; where the two agree, the result must not depend
// on the locale.
struct VerifyCase {
  Value value;
  Text en_us;
  Text de_de;
};

const Date kMorning = MakeDate(DateParts{2001, 7, 3, 10, 20, 30});

TEST(VerifyValue, WithoutPatterns) {
  auto en = CmpgIn("en_US");
  auto de = CmpgIn("de_DE");
  ValueArray array;
  array.items = {Value(1)};
  // Without patterns only dates follow the locale, and a date without a time prints no time.
  // Currency counts ten-thousandths, so -12345 is -1.2345. Empty and Null both become the word
  // Null, while kinds without a text here, such as Boolean, object, error and array, give an empty
  // text.
  const VerifyCase cases[] = {
      {Value(), u"Null", u"Null"},
      {Value::Null(), u"Null", u"Null"},
      {Value(int16_t{5}), u"5", u"5"},
      {Value(int32_t{-70000}), u"-70000", u"-70000"},
      // Floating point and currency always with a full stop, for SQL.
      {Value(3.5), u"3.5", u"3.5"},
      {Value(1234567.25), u"1234567.25", u"1234567.25"},
      {Value(0.1f), u"0.1", u"0.1"},
      {Value(1.5e-7), u"1.5E-07", u"1.5E-07"},
      {Value(Currency{-12345}), u"-1.2345", u"-1.2345"},
      {Value(kMorning), u"7/3/2001 10:20:30 AM", u"03.07.2001 10:20:30"},
      {Value(MakeDate(DateParts{2001, 7, 3})), u"7/3/2001", u"03.07.2001"},
      {Value(u"O'Brien"), u"'O''Brien'", u"'O''Brien'"},
      {Value(u""), u"''", u"''"},
      {Value(true), u"", u""},
      {Value(DynamicObject::create()), u"", u""},
      {Value(ErrorCode{5}), u"", u""},
      {Value(array), u"", u""},
  };
  for (const VerifyCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    EXPECT_EQ(en->VerifyValue(c.value), c.en_us);
    EXPECT_EQ(de->VerifyValue(c.value), c.de_de);
  }
}

TEST(VerifyValue, WithThePatternOfEachKind) {
  auto en = CmpgIn("en_US");
  auto de = CmpgIn("de_DE");
  // The list copies the shared pointers and not the objects, so the patterns set here are those of
  // en and de themselves.
  for (auto& cmpg : {en, de}) {
    cmpg->FtoNumIns(u"#,##0");
    cmpg->FtoFloatIns(u"0.00");
    cmpg->FtoDateIns(u"'yyyy-mm-dd hh:nn:ss'");
  }
  // With a pattern, the separators do follow the locale: -70000 is "-70,000" or "-70.000". The
  // floating point pattern also covers currency, so 1.2345 becomes "1.23". The double nearest to
  // 2.675 lies slightly below it, so "2.68" shows that rounding goes by the decimal digits. Text
  // and Null ignore the patterns.
  const VerifyCase cases[] = {
      {Value(int32_t{-70000}), u"-70,000", u"-70.000"},
      {Value(int16_t{12}), u"12", u"12"},
      {Value(3.5), u"3.50", u"3,50"},
      {Value(2.675), u"2.68", u"2,68"},
      {Value(Currency{12345}), u"1.23", u"1,23"},
      {Value(kMorning), u"'2001-07-03 10:20:30'", u"'2001-07-03 10:20:30'"},
      {Value(u"x"), u"'x'", u"'x'"},
      {Value::Null(), u"Null", u"Null"},
  };
  for (const VerifyCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    EXPECT_EQ(en->VerifyValue(c.value), c.en_us);
    EXPECT_EQ(de->VerifyValue(c.value), c.de_de);
  }
  // Named formats and late-bound access.
  LetProperty(en, u"FtoDateIns", Value(u"Short Date"));
  // The named format replaces the pattern set before, and the time of kMorning is dropped.
  EXPECT_EQ(CallMethod(en, u"VerifyValue", {Value(kMorning)}), Value(u"7/3/2001"));
}

// The text is compared whole, without trimming, so " SI" and "SI " give 0, and the accented "sí"
// is a different word.
TEST(StringToInteger, OneOnlyForSiInAnyCase) {
  auto cmpg = CmpgIn("en_US");
  for (const char16_t* yes : {u"si", u"Si", u"SI", u"sI"}) {
    EXPECT_EQ(cmpg->StringToInteger(yes), 1) << ToUtf8(yes);
  }
  for (const char16_t* no : {u" SI", u"SI ", u"S", u"", u"sí", u"yes", u"1"}) {
    EXPECT_EQ(cmpg->StringToInteger(no), 0) << ToUtf8(no);
  }
  // Upper case by the locale's rules: Turkish "si" is "Sİ".
  EXPECT_EQ(CmpgIn("tr_TR")->StringToInteger(u"si"), 0);
  // "SI" needs no change to upper case, so it matches even under the Turkish rules that turn "si"
  // into something else.
  EXPECT_EQ(CmpgIn("tr_TR")->StringToInteger(u"SI"), 1);
}

// Not every nonzero number counts as yes: -1, 2 and both ends of the 16-bit range give "No".
TEST(IntegerToString, SiOnlyForOne) {
  auto cmpg = CmpgIn("en_US");
  EXPECT_EQ(cmpg->IntegerToString(1), u"Si");
  for (int16_t n : {0, -1, 2, 32767, -32768}) EXPECT_EQ(cmpg->IntegerToString(n), u"No") << n;
}

}  // namespace
}  // namespace wendro
