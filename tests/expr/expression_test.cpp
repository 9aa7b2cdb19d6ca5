// Expressions as the write statement sees them: the three passes, the
// left-to-right fold, the operators and the failures the reader turns into
// a syntax error.
#include <gtest/gtest.h>

#include "support/generator_fixture.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;

// One row: the expression, the text it must leave in Code, and the messages it must report. A row
// that omits the messages expects a run that isn't stopped.
struct WriteCase {
  const char16_t* expression;
  const char16_t* written;
  std::vector<Text> messages = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WriteCase. A failing row is then named by its expression.
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << ToUtf8(c.expression);
}

// Runs `write <expression>;` on a new generator.
class Writes : public ::testing::TestWithParam<WriteCase> {
 protected:
  // Code is compared for failing rows too, since some of them keep text written before the error.
  // The last check ties the two results together: in these rows any message means a stopped run.
  void Check(const std::string& locale) {
    const WriteCase& c = GetParam();
    GeneratorFixture f(locale);
    bool stopped = f.Run(u"write " + Text(c.expression) + u";");
    EXPECT_EQ(f.gen->Code(), c.written);
    EXPECT_EQ(f.Messages(), c.messages);
    EXPECT_EQ(stopped, !c.messages.empty());
  }
};

// Each locale has its own suite, because a row's expected text depends on the decimal separator.
class WritesEnUs : public Writes {};
TEST_P(WritesEnUs, Write) {
  Check("en_US");
}

// No operator binds tighter than another: 1 + 2 * 3 is 3 * 3 = 9, and 1 & 2 + 3 is "12" + 3 = 15.
// In "a" & 1 + 1 the text "a1" reads as 0, which leaves 1. Of two operators in a row the last
// counts, so 3 * -1 is 3 - 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    LeftToRight, WritesEnUs,
    ::testing::Values(WriteCase{u"1 + 2 * 3", u"9"}, WriteCase{u"10 - 2 - 3", u"5"},
                      WriteCase{u"2 * (1 + 2)", u"6"}, WriteCase{u"(1 + 2) * 3", u"9"},
                      WriteCase{u"2 * 3 & \"x\"", u"6x"}, WriteCase{u"1 & 2 + 3", u"15"},
                      WriteCase{u"\"a\" & 1 + 1", u"1"}, WriteCase{u"((1 + 2) * 3) & \"x\"", u"9x"},
                      WriteCase{u"-5 * 2", u"-10"}, WriteCase{u"& \"t\"", u"t"},
                      WriteCase{u"3 * -1", u"2"}, WriteCase{u"3 +", u"3"},
                      WriteCase{u"\"a\" \"b\"", u"b"}, WriteCase{u"\"(a)\"", u"(a)"},
                      WriteCase{u"True", u"True"}, WriteCase{u"False & 1", u"False1"}));

INSTANTIATE_TEST_SUITE_P(
    Operators, WritesEnUs,
    ::testing::Values(WriteCase{u"7 \\ 2", u"3"}, WriteCase{u"7 / 2", u"3.5"},
                      WriteCase{u"8 \\ 2.5", u"4"}, WriteCase{u"9 \\ 3.5", u"2"},
                      WriteCase{u"-7 \\ 2", u"-3"}, WriteCase{u"1 / 4", u"0.25"},
                      WriteCase{u"\"1\" + \"2\"", u"3"}, WriteCase{u"\"a\" + \"b\"", u"0"},
                      WriteCase{u"1 & 2", u"12"}, WriteCase{u"True + 1", u"1"},
                      WriteCase{u"\"12abc\" * 2", u"24"}, WriteCase{u"\"1 2\" + 0", u"12"},
                      WriteCase{u"\".5\" * 2", u"1"}, WriteCase{u"1 / 3", u"0.333333333333333"},
                      WriteCase{u"1 / 3 * 3", u"0.999999999999999"},
                      WriteCase{u"1000000 * 1000000000", u"1E+15"},
                      WriteCase{u"999999 * 1000000000", u"999999000000000"},
                      WriteCase{u"3 / 200000", u"0.000015"}, WriteCase{u"3 / 2000000", u"1.5E-06"},
                      WriteCase{u"\"1E+20\" * 1", u"1E+20"}, WriteCase{u"0 * \"-1\"", u"0"},
                      WriteCase{u"-2147483648 \\ 1", u"-2147483648"},
                      WriteCase{u"1 = 1", u"", {u"Invalid Operator, '='"}},
                      WriteCase{u"1 <> 1", u"", {u"Invalid Operator, '>'"}}));

INSTANTIATE_TEST_SUITE_P(
    Failures, WritesEnUs,
    ::testing::Values(
        WriteCase{u"1 / 0", u"", {u"Sintax Error, 'Division by zero'"}},
        WriteCase{u"0 / 0", u"", {u"Sintax Error, 'Division by zero'"}},
        WriteCase{u"5 \\ 0.4", u"", {u"Sintax Error, 'Division by zero'"}},
        WriteCase{u"-2147483648 \\ \"-1\"",
                  u"",
                  {u"Sintax Error, 'Overflow: the result of '\\' is beyond the 32-bit integer "
                   u"range'"}},
        WriteCase{u"2147483648 \\ 1",
                  u"",
                  {u"Sintax Error, 'Overflow: an operand of '\\' is beyond the 32-bit integer "
                   u"range'"}},
        WriteCase{u"\"1E308\" * 10",
                  u"",
                  {u"Sintax Error, 'Overflow: the result of '*' is beyond the range of a "
                   u"double'"}},
        WriteCase{u"\"1E999\" + 0",
                  u"",
                  {u"Sintax Error, 'Overflow: the number is beyond the range of a double'"}},
        WriteCase{u"(1 + 2",
                  u"",
                  {u"Sintax Error, 'Invalid procedure call or argument: the '(' at position 1 "
                   u"of the expression has no ')''"}},
        WriteCase{u"x & \"a\"", u"a", {u"Variable not found, 'x'"}},
        WriteCase{u"\"a\" & x y", u"a", {u"Variable not found, 'x y'"}}));

// Where the first significant digit stands decides: a number too small for
// a double reads as 0, one too large is an overflow, however many zeros
// stand between the digits and the point.
TEST(Expressions, NumbersBeyondTheDoubleRange) {
  // With 400 zeros the digits alone leave the double range, so the exponent has to be weighed with
  // them: "1", the zeros and E-800 make 1E-400, which reads as 0, and 0.0000000001E400 is 1E390,
  // an overflow.
  const Text zeros(400, u'0');
  const std::vector<Text> overflow = {
      u"Sintax Error, 'Overflow: the number is beyond the range of a double'"};
  const struct {
    Text expression;
    Text written;
    std::vector<Text> messages;
  } cases[] = {
      {u"\"0." + zeros + u"1E10\" + 1", u"1", {}},
      {u"\"1" + zeros + u"E-800\" + 1", u"1", {}},
      {u"\"0.0000000001E400\" + 1", u"", overflow},
      {u"\"1" + zeros + u"\" + 1", u"", overflow},
  };
  for (const auto& c : cases) {
    GeneratorFixture f;
    f.Run(u"write " + c.expression + u";");
    EXPECT_EQ(f.gen->Code(), c.written) << ToUtf8(c.expression);
    EXPECT_EQ(f.Messages(), c.messages) << ToUtf8(c.expression);
  }
}

// Under a comma locale the output keeps the comma, and the operators read
// it back.
class WritesDeDe : public Writes {};
// Runs the same check as the en_US suite; only the locale differs.
TEST_P(WritesDeDe, Write) {
  Check("de_DE");
}

// 1 / 4 * 4 passes through the text "0,25"; a reader that stopped at the comma would take it as 0
// and give 0, not 1. The row with "2,5" and "0.5" shows that a point is still read as well.
INSTANTIATE_TEST_SUITE_P(CommaLocale, WritesDeDe,
                         ::testing::Values(WriteCase{u"1 / 4", u"0,25"},
                                           WriteCase{u"1 / 4 * 4", u"1"},
                                           WriteCase{u"(1 / 4) * 4", u"1"},
                                           WriteCase{u"\"2,5\" + \"0.5\"", u"3"},
                                           WriteCase{u"7 / 2", u"3,5"}));

// x is declared, so the message comes from the line break, which isn't trimmed and makes the name
// "\r\nx". The left operand is still written.
TEST(Expressions, LineBreakBecomesPartOfTheOperand) {
  GeneratorFixture f;
  EXPECT_TRUE(f.Run(u"var x; write \"a\" &\r\nx;"));
  EXPECT_EQ(f.Messages(), std::vector<Text>{u"Variable not found, '\r\nx'"});
  EXPECT_EQ(f.gen->Code(), u"a");
}

// x isn't declared either, yet only the terminator is reported: the expression isn't evaluated
// without its ";".
TEST(Expressions, MissingTerminator) {
  GeneratorFixture f;
  EXPECT_TRUE(f.Run(u"write x"));
  EXPECT_EQ(f.Messages(), std::vector<Text>{u"Expected ';', but found end of template."});
}

// Every evaluation has at least the cycle that finds no group, the empty
// expression (and the empty argument) included.
TEST(Expressions, ParenthesesPassLetsTheHostRunAtEveryCycle) {
  // The count is one for each group resolved plus one for the search that finds none, for each
  // evaluation. A function's argument is an evaluation of its own, so crlf() adds one even with
  // nothing between its parentheses.
  const struct {
    const char16_t* script;
    const char16_t* code;
    std::size_t cycles;
  } cases[] = {
      {u"write ((1 + 2) * 3);", u"9", 3},  // two groups, then the one that finds none
      {u"write ;", u"", 1},
      {u"write crlf() & \"a\";", u" a", 2},  // the argument, then the whole expression
  };
  // The counts are compared exactly, so a skipped call and an extra one both fail. Each script
  // gets a new fixture, so that no calls carry over from the one before.
  for (const auto& c : cases) {
    GeneratorFixture f;
    EXPECT_FALSE(f.Run(c.script)) << ToUtf8(c.script);
    EXPECT_EQ(f.gen->Code(), c.code) << ToUtf8(c.script);
    EXPECT_EQ(f.host->CallsNamed("ProcessEvents").size(), c.cycles) << ToUtf8(c.script);
  }
}

}  // namespace
}  // namespace wendro
