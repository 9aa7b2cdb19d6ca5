// The built-in functions: each one's main result, its failures, and the
// edge cases of the argument reader (nesting, literals, missing
// terminators).
#include <gtest/gtest.h>

#include <string>

#include "support/generator_fixture.h"
#include "support/script_case.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;
using testing::MakeTable;
using testing::ScriptCase;

// The argument reader's message alone does not stop the run.
bool StopsTheRun(const std::vector<Text>& messages) {
  for (const Text& m : messages) {
    if (m.rfind(u"Expected '", 0) != 0) return true;
  }
  return false;
}

class Functions : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Functions, Give) {
  const ScriptCase& c = GetParam();
  GeneratorFixture f;
  f.gen->DataBase(u"shop");
  f.gen->Table(MakeTable(u"Orders", {{u"OrderId", u"int"}}));
  bool stopped = f.Run(c.script);
  EXPECT_EQ(f.gen->Code(), c.code);
  EXPECT_EQ(f.Messages(), c.messages);
  EXPECT_EQ(stopped, StopsTheRun(c.messages));
}

INSTANTIATE_TEST_SUITE_P(
    Results, Functions,
    ::testing::Values(
        ScriptCase{u"write ucase(\"abc\");", u"ABC"},
        ScriptCase{u"write UCASE(\"abc\") & Lcase(\"DeF\");", u"ABCdef"},
        ScriptCase{u"write ucase(\"ab\") & \"c\";", u"ABc"},
        ScriptCase{u"write len(\"abcd\") + 1;", u"5"},
        ScriptCase{u"write left(tbl.fld.name, 3) & \"_\";", u"Ord_"},
        ScriptCase{u"write left(\"ab\", 5) & right(\"abc\", 2) & right(\"ab\", 9);", u"abbcab"},
        ScriptCase{u"write mid(\"abcdef\", 2, 3);", u"bcd"},
        ScriptCase{u"write mid(\"abc\", 5, 1);", u""},
        ScriptCase{u"write mid(\"abc\", 2, 9);", u"bc"},
        ScriptCase{u"write instr(1, \"a,b\", \",\");", u"2"},
        ScriptCase{u"write instr(1, \"ABC\", \"b\");", u"0"},
        ScriptCase{u"write instr(3, \"abcabc\", \"a\");", u"4"},
        ScriptCase{
            u"write instr(2, \"ab\", \"\") & instr(3, \"ab\", \"\") & instr(4, \"ab\", \"\");",
            u"230"},
        ScriptCase{u"write bracket(\"two words\") & bracket(\"one\");", u"[two words]one"},
        ScriptCase{u"write compressname(\"a b c\");", u"ab c"},
        ScriptCase{u"write trim(\"  a  \") & \"b\";", u"ab"}, ScriptCase{u"write tab(2);", u"\t\t"},
        ScriptCase{u"write tab(2) & tab(1);", u"\t\t\t"},
        ScriptCase{u"write tab(\"x\") & crlf();", u"  "},
        ScriptCase{u"write tab(0) & tab(-3);", u""},
        ScriptCase{u"write tab(2.5) & \"|\" & tab(3.5);", u"\t\t|\t\t\t\t"},
        ScriptCase{u"write crlf(2);", u"\r\n\r\n"},
        ScriptCase{u"write isnumeric(\"12\") & isnumeric(\"\") & isnumeric(\"1e3\");",
                   u"TrueFalseTrue"},
        ScriptCase{u"write isop(\"&\") & isop(\"ab\") & isop(\"^\");", u"TrueFalseFalse"},
        ScriptCase{u"write ucase(db.name) & len(1 + 2);", u"SHOP1"}));

// The naming functions: the word rules themselves are tested with the
// routine in core; here, that each row reaches it and the text functions.
INSTANTIATE_TEST_SUITE_P(
    Naming, Functions,
    ::testing::Values(
        ScriptCase{u"write pascalcase(\"auth_source_id\") & \" \" & pascalcase(tbl.fld.name);",
                   u"AuthSourceId OrderId"},
        ScriptCase{u"write camelcase(\"Order Lines\") & \" \" & snakecase(\"HTTPServer\");",
                   u"orderLines http_server"},
        ScriptCase{u"write kebabcase(\"orderLine2\") & \"|\" & PascalCase(\"\") & \"|\";",
                   u"order-line-2||"},
        ScriptCase{u"write replacetext(\"a.b.c\", \".\", \"::\");", u"a::b::c"},
        ScriptCase{
            u"write replacetext(\"aaa\", \"aa\", \"b\") & replacetext(\"a\", \"a\", \"aa\");",
            u"baaa"},
        ScriptCase{u"write replacetext(\"ABC\", \"b\", \"x\") & replacetext(\"abc\", \"\", \"x\");",
                   u"ABCabc"},
        ScriptCase{u"write replacetext(pascalcase(tbl.fld.name), \"Id\", \"ID\");", u"OrderID"},
        ScriptCase{u"write padright(\"ab\", 5) & \"|\" & padright(\"abcdef\", 3) & \"|\";",
                   u"ab   |abcdef|"},
        ScriptCase{u"write padright(\"ab\", -1) & padright(pascalcase(\"a_b\"), 3) & \"|\";",
                   u"abAB |"},
        ScriptCase{
            u"write padright(\"ab\", \"x\");",
            u"",
            {u"Sintax Error, 'Type mismatch: the width of padright( 'x' is not a number'"}}));

INSTANTIATE_TEST_SUITE_P(
    Arguments, Functions,
    ::testing::Values(
        // One level of parentheses inside an argument works...
        ScriptCase{u"write ucase(left(\"abc\", 2));", u"AB"},
        ScriptCase{u"write ucase(trim(\"a\"));", u"A"},
        ScriptCase{u"write len((1 + 2) & \"x\");", u"2"},
        ScriptCase{u"write len((1) & (2)) & \"|\";", u"2|"},
        // ...the second level ends the outer argument early.
        ScriptCase{u"write ucase(left(trim(\"ab\"), 1));",
                   u"",
                   {u"Expected ')",
                    u"Sintax Error, 'Type mismatch: the count of left( '' is not a number'"}},
        // A function name inside a literal is called: its result literal
        // splits the outer literal, and the last piece, empty, wins.
        ScriptCase{u"write \"x ucase(db.name)\";", u""},
        // Without a terminator the arguments are empty and the scan goes on
        // at the end of the text.
        ScriptCase{u"write ucase(\"a\" & \"b\";", u"", {u"Expected ')"}},
        ScriptCase{u"write left(\"abc\", 2;",
                   u"",
                   {u"Expected ')",
                    u"Sintax Error, 'Type mismatch: the count of left( '' is not a number'"}},
        ScriptCase{u"write mid(\"abc\";",
                   u"",
                   {u"Expected ',", u"Expected ',", u"Expected ')",
                    u"Sintax Error, 'Type mismatch: the start of mid( '' is not a number'"}},
        // The keyword search finds a ")" that the argument's own scan steps
        // over: no message, an empty argument, the rest of the text dropped.
        ScriptCase{u"write \"a\" & ucase((\"x\") & \"y\";", u"a"},
        // A "(" jumps to a ")" inside a literal: the literal's closing quote
        // then has no partner, and the next "(" still jumps to its ")", so
        // the argument is the whole group.
        ScriptCase{u"write len((\")\" (1))); write \"|\";",
                   u"",
                   {u"Sintax Error, 'Invalid procedure call or argument: the '(' at position 1 "
                    u"of the expression has no ')''"}}));

// Calls left open one after another, n of them: the first call's argument
// reader meets every later "(", with no ")" behind it or with one far off
// (in a literal, at the end). What they give does not depend on n.
TEST(OpenCalls, GiveTheSameForAnyCount) {
  const struct {
    const char16_t* call;
    const char16_t* tail;
    const char16_t* code;
    std::vector<Text> messages = {};
  } cases[] = {
      {u"len(\"a\" ", u"", u"0|", {u"Expected ')"}},
      {u"len(len(", u"", u"0|", {u"Expected ')"}},
      {u"mid(\"ab\", 2, ",
       u"",
       u"",
       {u"Expected ')", u"Sintax Error, 'Type mismatch: the count of mid( '' is not a number'"}},
      {u"len(\"a\" ", u"\")\" & \"b\"", u"0|", {u"Expected ')"}},
      // The first argument holds the other calls, read again inside it.
      {u"mid(",
       u"\"a,b\", 2, 1",
       u"",
       {u"Expected ',", u"Expected ',", u"Expected ')",
        u"Sintax Error, 'Type mismatch: the start of mid( '' is not a number'"}},
      {u"ucase(\"a\" ", u")", u"|"},
      {u"len((", u"\"x\")", u"0|"},
  };
  for (const auto& c : cases) {
    for (int n : {2, 3, 500}) {
      Text script = u"write ";
      for (int k = 0; k < n; ++k) script += c.call;
      script += c.tail;
      script += u"; write \"|\";";
      GeneratorFixture f;
      const bool stopped = f.Run(script);
      const std::string row = ToUtf8(c.call) + " x " + std::to_string(n) + ToUtf8(c.tail);
      EXPECT_EQ(f.gen->Code(), c.code) << row;
      EXPECT_EQ(f.Messages(), c.messages) << row;
      EXPECT_EQ(stopped, StopsTheRun(c.messages)) << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Functions,
    ::testing::Values(
        ScriptCase{u"write left(\"abc\", -1);",
                   u"",
                   {u"Sintax Error, 'Invalid procedure call or argument: the count of left( is "
                    u"negative'"}},
        ScriptCase{u"write right(\"abc\", \"x\");",
                   u"",
                   {u"Sintax Error, 'Type mismatch: the count of right( 'x' is not a number'"}},
        ScriptCase{u"write mid(\"abc\", 0, 1);",
                   u"",
                   {u"Sintax Error, 'Invalid procedure call or argument: the start of mid( is "
                    u"below 1'"}},
        ScriptCase{u"write mid(\"abc\", 1, -1);",
                   u"",
                   {u"Sintax Error, 'Invalid procedure call or argument: the count of mid( is "
                    u"negative'"}},
        ScriptCase{u"write instr(0, \"abc\", \"a\");",
                   u"",
                   {u"Sintax Error, 'Invalid procedure call or argument: the start of instr( "
                    u"is below 1'"}},
        ScriptCase{u"write left(\"abc\", 3000000000);",
                   u"",
                   {u"Sintax Error, 'Overflow: the count of left( '3000000000' is beyond 32 "
                    u"bits'"}},
        ScriptCase{u"write tab(40000);",
                   u"",
                   {u"Sintax Error, 'Overflow: the count of tab( '40000' is beyond 32767'"}},
        ScriptCase{u"write crlf(-40000);",
                   u"",
                   {u"Sintax Error, 'Overflow: the count of crlf( '-40000' is beyond 32767'"}}));

// skiplastchar( edits Code when its call is evaluated, before the write
// that holds it appends its own one space.
TEST(SkipLastChar, RemovesTheLastOccurrence) {
  const struct {
    const char16_t* code;
    const char16_t* script;
    const char16_t* result;
  } cases[] = {
      {u"a,b,", u"write skiplastchar(\",\");", u"a,b "},
      {u"a, b, ", u"write skiplastchar(\",\");", u"a, b  "},
      {u"x, ", u"write skiplastchar(\",\");", u"x  "},
      {u"a AND b AND", u"write skiplastchar(\"and\");", u"a AND b  "},
      {u",", u"write skiplastchar(\",\");", u", "},
      {u"abc", u"write skiplastchar(\"\");", u"abc "},
      {u"abc", u"write skiplastchar(\"x\");", u"abc "},
  };
  for (const auto& c : cases) {
    GeneratorFixture f;
    f.gen->Code(c.code);
    EXPECT_FALSE(f.Run(c.script));
    EXPECT_EQ(f.gen->Code(), c.result) << ToUtf8(c.code);
  }
}

// The edit stays although the expression then fails.
TEST(SkipLastChar, EditSurvivesALaterFailure) {
  GeneratorFixture f;
  f.gen->Code(u"a,b,");
  EXPECT_TRUE(f.Run(u"write skiplastchar(\",\") & 1 / 0;"));
  EXPECT_EQ(f.gen->Code(), u"a,b");
}

// bracket( quotes any name that SQL would not read as one identifier.
TEST(Bracket, QuotesUnsafeNames) {
  const struct {
    const char16_t* name;
    const char16_t* quoted;
  } cases[] = {
      {u"Orders", u"Orders"}, {u"dbo.Orders", u"dbo.Orders"},   {u"@p", u"@p"},
      {u"#t", u"#t"},         {u"Año_1$", u"Año_1$"},           {u"two words", u"[two words]"},
      {u"a] b", u"[a]] b]"},  {u"Unit-Price", u"[Unit-Price]"}, {u"x;drop", u"[x;drop]"},
      {u"a\tb", u"[a\tb]"},   {u"a\r\nb", u"[a\r\nb]"},
  };
  for (const auto& c : cases) {
    GeneratorFixture f;
    f.gen->Table(MakeTable(u"T", {{c.name, u"int"}}));
    EXPECT_FALSE(f.Run(u"write bracket(tbl.fld.name);"));
    EXPECT_EQ(f.gen->Code(), c.quoted);
  }
}

// A function's result that holds a double quote stays one value.
TEST(FunctionResults, KeepTheirDoubleQuotes) {
  GeneratorFixture f;
  f.gen->Legal(u"say \"hi\"");
  EXPECT_FALSE(f.Run(u"write ucase(cg.legal) & trim(str.comma) & len(cg.legal);"));
  EXPECT_EQ(f.gen->Code(), u"SAY \"HI\"\"8");
}

TEST(NamingFunctions, CaseFollowsTheGeneratorsLocale) {
  GeneratorFixture f("tr_TR");
  EXPECT_FALSE(f.Run(u"write pascalcase(\"il_id\") & snakecase(\"ID\");"));
  EXPECT_EQ(f.gen->Code(), u"\u0130l\u0130d\u0131d");
}

TEST(FunctionsInConditions, FailuresReachTheCaller) {
  GeneratorFixture f;
  f.gen->Script(u"if left(\"abc\", -1) = \"\" then endif");
  try {
    f.gen->Generate();
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 5);
  }
}

}  // namespace
}  // namespace wendro
