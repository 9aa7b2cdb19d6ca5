/*
 * Checks how a Value holds, copies, converts and prints what it is given, and how dates split into
 * parts. Construction, copying and assignment come first, then the conversions to text, numbers
 * and Booleans, which take a locale because the decimal sign and date layout depend on it.
 * Failures are told apart by error number, read through ErrorOf or from a caught AutomationError.
 * The tests share only the two locales, built on first use, so they can run alone or in any order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/error_of.h"
#include "support/text_printing.h"
#include "wendro/dynamic_object.h"
#include "wendro/error.h"
#include "wendro/locale.h"
#include "wendro/value.h"

namespace wendro {
namespace {

// The static owner keeps the locale alive after the call, so the returned reference stays good for
// later tests.
const Locale& En() {
  static const auto locale = Locale::FromName("en_US");
  return *locale;
}
const Locale& De() {
  static const auto locale = Locale::FromName("de_DE");
  return *locale;
}

// The argument's C++ type picks the kind: a plain 1 is an int and gives Integer32, so the 16-bit
// case has to spell out int16_t.
TEST(Value, KindsOfConstruction) {
  EXPECT_EQ(Value().Kind(), ValueKind::Empty);
  EXPECT_EQ(Value::Null().Kind(), ValueKind::Null);
  EXPECT_EQ(Value(true).Kind(), ValueKind::Boolean);
  EXPECT_EQ(Value(int16_t{1}).Kind(), ValueKind::Integer16);
  EXPECT_EQ(Value(1).Kind(), ValueKind::Integer32);
  EXPECT_EQ(Value(1.5f).Kind(), ValueKind::Single);
  EXPECT_EQ(Value(1.5).Kind(), ValueKind::Double);
  EXPECT_EQ(Value(Currency{15000}).Kind(), ValueKind::Currency);
  EXPECT_EQ(Value(Date{1}).Kind(), ValueKind::Date);
  EXPECT_EQ(Value(u"x").Kind(), ValueKind::Text);
  EXPECT_EQ(Value(DynamicObject::create()).Kind(), ValueKind::Object);
  EXPECT_EQ(Value(ErrorCode{5}).Kind(), ValueKind::Error);
  EXPECT_EQ(Value(ValueArray{}).Kind(), ValueKind::Array);
  EXPECT_TRUE(Value::Missing().IsMissing());
  EXPECT_FALSE(Value(ErrorCode{5}).IsMissing());
}

TEST(Value, ArraysCopyTheirElements) {
  Value a(ValueArray{1, {Value(1), Value(u"x")}});
  Value b = a;
  // Writing through b must not reach a, so copying has to duplicate the items rather than share
  // them.
  b.AsArray().items[0] = Value(2);
  EXPECT_EQ(a.AsArray().items[0], Value(1));
  EXPECT_EQ(a.AsArray().lower, 1);
  // The upper bound is inclusive: lower 1 with two items gives 1 + 2 - 1 = 2.
  EXPECT_EQ(a.AsArray().Upper(), 2);
}

// A value may be given one of its own array's elements; a value of any
// other kind takes another kind in place.
TEST(Value, AssignmentAcrossKinds) {
  Value array(ValueArray{0, {Value(u"a text longer than the short form"), Value(2)}});
  const Value& element = array.AsArray().items[0];
  // The source lives inside the storage that this assignment replaces, so it must be taken out
  // before the old items are destroyed.
  array = element;
  EXPECT_EQ(array, Value(u"a text longer than the short form"));
  std::vector<Value> values = {Value(), Value(u"some text"), Value(2.5), Value(true)};
  for (const Value& from : values) {
    // Taking `to` by value gives each pass a fresh target, so the four values make sixteen pairs,
    // same-kind ones included.
    for (Value to : values) {
      to = from;
      EXPECT_EQ(to, from);
    }
  }
  // By now array holds the long text, not an array, which adds a text beyond the short form to the
  // targets.
  values.push_back(array);
  for (Value to : values) {
    to.SetDouble(-0.25);
    EXPECT_EQ(to.Kind(), ValueKind::Double);
    EXPECT_EQ(to, Value(-0.25));
  }
}

// The As accessors do not convert. FAIL() catches the case where nothing is thrown.
TEST(Value, AccessToAnotherKindIsATypeMismatch) {
  try {
    Value(u"x").AsInteger32();
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 13);
    EXPECT_EQ(e.Description(), u"Type mismatch");
  }
}

TEST(GeneralText, EveryKind) {
  struct Case {
    Value value;
    const char16_t* en;
    const char16_t* de;
  };
  // Doubles show at most fifteen significant digits: 123456789012345 still fits, while 1e15 would
  // need sixteen and turns to an exponent. Currency counts ten-thousandths, so -12345600 ticks
  // read -1234.56; the int64 minimum is there because its magnitude does not fit in an int64.
  const Case cases[] = {
      {Value(), u"", u""},
      {Value(true), u"True", u"True"},
      {Value(false), u"False", u"False"},
      {Value(int16_t{-32768}), u"-32768", u"-32768"},
      {Value(2147483647), u"2147483647", u"2147483647"},
      {Value(3.0), u"3", u"3"},
      {Value(0.25), u"0.25", u"0,25"},
      {Value(1.0 / 3), u"0.333333333333333", u"0,333333333333333"},
      {Value(123456789012345.0), u"123456789012345", u"123456789012345"},
      {Value(1e15), u"1E+15", u"1E+15"},
      {Value(1.5e-7), u"1.5E-07", u"1,5E-07"},
      {Value(0.00001), u"0.00001", u"0,00001"},
      {Value(-0.0), u"0", u"0"},
      {Value(1e20), u"1E+20", u"1E+20"},
      {Value(1.5f), u"1.5", u"1,5"},
      {Value(Currency{-12345600}), u"-1234.56", u"-1234,56"},
      {Value(Currency{std::numeric_limits<int64_t>::min()}), u"-922337203685477.5808",
       u"-922337203685477,5808"},
      {Value(MakeDate({2001, 7, 3})), u"7/3/2001", u"03.07.2001"},
      {Value(MakeDate({2001, 7, 3, 14, 5, 9})), u"7/3/2001 2:05:09 PM", u"03.07.2001 14:05:09"},
      {Value(u"text"), u"text", u"text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralText(c.value, En()), Text(c.en));
    EXPECT_EQ(GeneralText(c.value, De()), Text(c.de));
  }
  // Null has no text and throws, unlike an empty value, which gives an empty string.
  EXPECT_THROW(GeneralText(Value::Null(), En()), AutomationError);
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The German text " 1,5 " is first
// read as 1.5, spaces ignored, and then rounds to 2. Currency rounds at its fourth decimal:
// 1.23456 is 12345.6 ticks, hence 12346.
TEST(Conversion, NumbersRoundHalfToEven) {
  EXPECT_EQ(ToInteger16(Value(2.5), En()), 2);
  EXPECT_EQ(ToInteger16(Value(3.5), En()), 4);
  EXPECT_EQ(ToInteger32(Value(-2.5), En()), -2);
  EXPECT_EQ(ToInteger16(Value(true), En()), -1);
  EXPECT_EQ(ToInteger32(Value(u" 1,5 "), De()), 2);
  EXPECT_EQ(ToCurrency(Value(1.23456), En()).ticks, 12346);
}

// 6 is overflow, 13 a type mismatch and 94 an invalid use of Null. "1E999" is well-formed but too
// large for a double, so it must report 6 and not 13.
TEST(Conversion, FailuresCarryTheClassicNumbers) {
  EXPECT_EQ(ErrorOf([] { ToInteger16(Value(32768), En()); }), 6);
  EXPECT_EQ(ErrorOf([] { ToInteger32(Value(3e9), En()); }), 6);
  EXPECT_EQ(ErrorOf([] { ToDouble(Value(u"abc"), En()); }), 13);
  EXPECT_EQ(ErrorOf([] { ToDouble(Value(u"1E999"), En()); }), 6);
  EXPECT_EQ(ErrorOf([] { ToDouble(Value::Null(), En()); }), 94);
  EXPECT_EQ(ErrorOf([] { ToObject(Value(1)); }), 13);
}

// Text is matched without regard to case, and a nonzero number is true without rounding first. The
// Automation form of true is -1, not 1.
TEST(Conversion, Booleans) {
  EXPECT_TRUE(ToBoolean(Value(u"true"), En()));
  EXPECT_FALSE(ToBoolean(Value(u"False"), En()));
  EXPECT_TRUE(ToBoolean(Value(-1), En()));
  EXPECT_TRUE(ToBoolean(Value(2.5), En()));
  EXPECT_FALSE(ToBoolean(Value(), En()));
  EXPECT_EQ(ToAutomationBoolean(true), -1);
  EXPECT_EQ(ToAutomationBoolean(false), 0);
}

TEST(Date, PartsRoundTripAndWeekdays) {
  DateParts p{2001, 7, 3, 10, 20, 30};
  Date d = MakeDate(p);
  DateParts back = ToParts(d);
  EXPECT_EQ(back.year, 2001);
  EXPECT_EQ(back.month, 7);
  EXPECT_EQ(back.day, 3);
  EXPECT_EQ(back.hour, 10);
  EXPECT_EQ(back.minute, 20);
  EXPECT_EQ(back.second, 30);
  // Weekdays count from Sunday as 1.
  EXPECT_EQ(back.weekday, 3);  // a Tuesday
  // The six months before July 2001 have 181 days, and 181 + 3 = 184.
  EXPECT_EQ(back.day_of_year, 184);
  // Serials count days from 30 December 1899, so 1 January 1900 is 2.
  EXPECT_EQ(MakeDate({1899, 12, 30}).serial, 0);
  EXPECT_EQ(MakeDate({1900, 1, 1}).serial, 2);
}

}  // namespace
}  // namespace wendro
