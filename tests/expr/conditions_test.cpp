// Conditions: the split at the comparison characters, numeric against
// ordinal comparison, and failures that reach the caller of Generate.
#include <gtest/gtest.h>

#include "support/generator_fixture.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;

struct ConditionCase {
  const char16_t* condition;
  bool truth;
  std::vector<Text> messages = {};
};

void PrintTo(const ConditionCase& c, std::ostream* os) {
  *os << ToUtf8(c.condition);
}

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, Hold) {
  const ConditionCase& c = GetParam();
  GeneratorFixture f;
  f.Run(u"var e; var x; set x = \"9 lives\"; if " + Text(c.condition) +
        u" then write \"T\"; else write \"F\"; endif");
  // A reported error stops the run at the end of the if statement, before
  // either branch.
  EXPECT_EQ(f.gen->Code(), !c.messages.empty() ? u"" : c.truth ? u"T" : u"F");
  EXPECT_EQ(f.Messages(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Comparisons, Conditions,
    ::testing::Values(ConditionCase{u"10 > 9", true}, ConditionCase{u"\"10\" > \"9\"", true},
                      ConditionCase{u"\"b\" > \"a\"", true}, ConditionCase{u"\"B\" > \"a\"", false},
                      ConditionCase{u"\"ab\" < \"abc\"", true},
                      ConditionCase{u"\"Id\" = \"ID\"", false}, ConditionCase{u"e = \"\"", true},
                      ConditionCase{u"0 = \"abc\"", true}, ConditionCase{u"10 > x", true},
                      ConditionCase{u"1 <> 2", true}, ConditionCase{u"2 >= 2", true},
                      ConditionCase{u"2 <= 1", false}, ConditionCase{u"(1 + 2) * 3 = 9", true},
                      ConditionCase{u"True = True", true}, ConditionCase{u"True = -1", false},
                      // Words order as their texts; beside digits they read as 0.
                      ConditionCase{u"e < False", true}, ConditionCase{u"False < True", true},
                      ConditionCase{u"True = 0", true}, ConditionCase{u"True = \"True\"", true},
                      ConditionCase{u"x = 9", true},
                      ConditionCase{u"db.tbl.fieldscount = \"\"", true},
                      ConditionCase{u"tbl.fld.posdatabase < 1", true},
                      // -0 is written 0 and compares as 0.
                      ConditionCase{u"0 * \"-1\" = 0", true},
                      ConditionCase{u"0 * \"-1\" < 0", false}, ConditionCase{u"1 / 4 = 0.25", true},
                      ConditionCase{u"1 =< 2", false, {u"Invalid Operator, '=<'"}},
                      // Every comparison character joins the operator; the rest of the
                      // text is the right side.
                      ConditionCase{u"1 = 1 = 1",
                                    false,
                                    {u"Variable not found, '1  1'", u"Invalid Operator, '=='"}},
                      ConditionCase{u"x = \"<\"", false, {u"Invalid Operator, '=<'"}},
                      ConditionCase{u"e", false, {u"Invalid Operator, ''"}}));

TEST(Conditions, DivisionByZeroReachesTheCallerWithCodeAndScriptKept) {
  GeneratorFixture f;
  const Text script = u"write \"before\"; if 1 / 0 = 1 then write \"T\"; endif";
  f.gen->Script(script);
  try {
    f.gen->Generate();
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 11);
  }
  EXPECT_EQ(f.gen->Code(), u"before");
  EXPECT_EQ(f.gen->Script(), script);
  EXPECT_TRUE(f.Messages().empty());
}

// The split at "<" leaves a side with a quote that has no partner: pass 2
// takes the rest of the text as that literal and ends; the missing ")" or
// closing quote is then the failure.
TEST(Conditions, UnpartneredQuoteEndsTheParenthesesPass) {
  const struct {
    const char16_t* script;
    const char16_t* description;
  } cases[] = {
      {u"if (\"a<b\") = 1 then endif",
       u"Invalid procedure call or argument: the '(' at position 1 of the expression has no ')'"},
      {u"if \"a<b\" = 1 then endif",
       u"Invalid procedure call or argument: the literal opened at position 1 has no closing '\"'"},
  };
  for (const auto& c : cases) {
    GeneratorFixture f;
    f.gen->Script(c.script);
    try {
      f.gen->Generate();
      ADD_FAILURE() << ToUtf8(c.script);
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.Number(), 5);
      EXPECT_EQ(e.Description(), c.description);
    }
  }
}

TEST(Conditions, LoopConditionFailureReachesTheCaller) {
  GeneratorFixture f;
  f.gen->Script(u"do until \"1E999\" = 1; loop");
  EXPECT_THROW(f.gen->Generate(), AutomationError);
}

}  // namespace
}  // namespace wendro
