// The statement interpreter, script by script: Code, the messages in order
// and Generate's result.
#include <gtest/gtest.h>

#include "support/generator_fixture.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;
using testing::MakeTable;

struct ScriptCase {
  const char16_t* script;
  const char16_t* code;
  std::vector<Text> messages;
  bool stopped;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << ToUtf8(c.script);
}

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Scripts, GiveTheirCodeAndMessages) {
  const ScriptCase& c = GetParam();
  GeneratorFixture f;
  f.gen->Table(
      MakeTable(u"Orders", {{u"Id", u"int"}, {u"Name", u"varchar", 50}, {u"Total", u"money"}}));
  EXPECT_EQ(f.Run(c.script), c.stopped);
  EXPECT_EQ(f.gen->Code(), c.code);
  EXPECT_EQ(f.Messages(), c.messages);
  EXPECT_EQ(f.gen->Script(), c.stopped ? Text(c.script) : Text());
}

INSTANTIATE_TEST_SUITE_P(
    Statements, Scripts,
    ::testing::Values(
        ScriptCase{u"write \"a\";", u"a", {}, false},
        ScriptCase{u"WRITE \"a\"; Write \"b\";", u"ab", {}, false},
        ScriptCase{u"write(\"a\"); write\t\"b\";", u"", {}, false},
        ScriptCase{u"plain text, no statement", u"", {}, false},
        ScriptCase{u"write \"a\";write \"b\";", u"ab", {}, false},
        ScriptCase{u"write \"a;b\";", u"a;b", {}, false}, ScriptCase{u"write ;", u"", {}, false},
        // The character right after a field move, a var or a comment is
        // never tested, so a statement that starts there is not run.
        ScriptCase{u"db.fld.next;write \"x\"; db.fld.next; write \"y\";", u"y", {}, false},
        ScriptCase{u"var x;write \"x\"; var y; write \"y\";", u"y", {}, false},
        ScriptCase{u"/- write \"no\"; -/write \"x\"; /- -/ write \"y\";", u"y", {}, false},
        ScriptCase{u"var a = 5; write \"ok\";", u"ok", {}, false},
        ScriptCase{u"var x; set x = \"v\"; write x & x;", u"vv", {}, false},
        ScriptCase{u"set y = 1;", u"", {u"Variable not found, 'y'"}, true},
        ScriptCase{
            u"write x & \"a\"; write \"never\";", u"a", {u"Variable not found, 'x'"}, true}));

INSTANTIATE_TEST_SUITE_P(
    Blocks, Scripts,
    ::testing::Values(
        ScriptCase{u"if 1 = 1 then write \"T\"; endif write \"after\";", u"Tafter", {}, false},
        ScriptCase{u"if 1 = 2 then write \"T\"; endif write \"after\";", u"after", {}, false},
        ScriptCase{u"if 1 = 1 then write \"T\"; else write \"E\"; endif write \"after\";",
                   u"Tafter",
                   {},
                   false},
        ScriptCase{u"if 1 = 2 then write \"T\"; else write \"E\"; endif write \"after\";",
                   u"Eafter",
                   {},
                   false},
        // A false if without else stops at its own endif, not at a later
        // block's else.
        ScriptCase{u"if 1 = 2 then write \"A\"; endif write \"B\"; "
                   u"if 1 = 1 then write \"C\"; else write \"D\"; endif",
                   u"BC",
                   {},
                   false},
        // The endif's tail is never read as "if ".
        ScriptCase{u"if 1 = 2 then write \"A\"; endif 1 = 2 then write \"B\";", u"B", {}, false},
        ScriptCase{u"if 1 = 2 then write \"A\"; else write \"E\";", u"E", {}, false},
        ScriptCase{
            u"if 1 = 2 then write \"A\";", u"", {u"Syntax Error: Block if without endif."}, true},
        ScriptCase{u"if 1 = 1 then write \"A\"; else write \"E\";",
                   u"A",
                   {u"Block if without endif."},
                   true},
        ScriptCase{u"if 1 = 1 write \"A\";",
                   u"",
                   {u"Expected 'then', but found end of Script.", u"Invalid Operator, ''",
                    u"Syntax Error: Block if without endif."},
                   true},
        ScriptCase{u"if x then write \"A\"; endif",
                   u"",
                   {u"Variable not found, 'x'", u"Invalid Operator, ''"},
                   true},
        // Keywords inside comments are still found by the searches.
        ScriptCase{u"if 1 = 2 then write \"A\"; /- else -/ write \"B\"; endif write \"C\";",
                   u"BC",
                   {},
                   false}));

INSTANTIATE_TEST_SUITE_P(
    Loops, Scripts,
    ::testing::Values(
        ScriptCase{u"do until 1 = 1; write \"body\"; loop write \"after\";", u"after", {}, false},
        ScriptCase{u"var i; set i = 0; do until i = 3; write i; set i = i + 1; loop write \"!\";",
                   u"012!",
                   {},
                   false},
        ScriptCase{u"do until 1 = 1; write \"x\";",
                   u"",
                   {u"Syntax Error: Block do without loop: 16"},
                   true},
        ScriptCase{
            u"do until 1 = 1",
            u"",
            {u"Expected ';', but found end of Script.", u"Syntax Error: Block do without loop: 0"},
            true}));

INSTANTIATE_TEST_SUITE_P(
    Readers, Scripts,
    ::testing::Values(
        ScriptCase{u"write \"a\"", u"", {u"Expected ';', but found end of template."}, true},
        ScriptCase{u"var x", u"", {u"Expected ';', but found end of Script."}, true},
        // A failed reader leaves the resume position at 0: the value is then
        // read from the start of the script.
        ScriptCase{u"set x 1;",
                   u"",
                   {u"Expected '=', but found end of Script.", u"Variable not found, 'set x 1'",
                    u"Variable not found, ''"},
                   true},
        // An error in the last statement still stops the run.
        ScriptCase{u"write \"a\"; write y;", u"a", {u"Variable not found, 'y'"}, true},
        ScriptCase{u"write \"a\"; /- never closed write \"b\";",
                   u"a",
                   {u"Expected '-/', but found end of Script."},
                   true}));

// The field cursor, read back through the declaration of the field it
// selects.
TEST(Interpreter, FieldMovesStayInsideTheTable) {
  const struct {
    const char16_t* script;
    const char16_t* declaration;
  } cases[] = {
      {u"db.fld.previous;", u"int"},
      {u"db.fld.next;", u"varchar(10)"},
      {u"db.fld.next; Db.Fld.Next;", u"bit"},
      {u"db.fld.last; db.fld.next;", u"bit"},
      {u"db.fld.last; DB.FLD.PREVIOUS;", u"varchar(10)"},
      {u"db.fld.last; db.fld.first;", u"int"},
  };
  for (const auto& c : cases) {
    GeneratorFixture f;
    auto table = MakeTable(u"T", {{u"A", u"int"}, {u"B", u"varchar", 10}, {u"C", u"bit"}});
    f.gen->Table(table);
    EXPECT_FALSE(f.Run(c.script)) << ToUtf8(c.script);
    EXPECT_EQ(f.gen->TranslateTypeSQL(table), c.declaration) << ToUtf8(c.script);
  }
}

TEST(Interpreter, FieldMovesOnATableWithoutFields) {
  auto empty = MakeTable(u"T", {});
  auto one = MakeTable(u"U", {{u"A", u"int"}});
  GeneratorFixture last;
  last.gen->Table(empty);
  EXPECT_FALSE(last.Run(u"db.fld.last;"));
  // The cursor is at 0 now: the one-field table shows it.
  EXPECT_THROW(last.gen->TranslateTypeSQL(one), AutomationError);
  GeneratorFixture first;
  first.gen->Table(empty);
  EXPECT_FALSE(first.Run(u"db.fld.last; db.fld.first;"));
  EXPECT_EQ(first.gen->TranslateTypeSQL(one), u"int");
}

// Without a table, the field moves that read the field count fail to the
// caller; Script and Code stay as they were.
TEST(Interpreter, FieldMoveWithoutTableReachesTheCaller) {
  GeneratorFixture f;
  EXPECT_THROW(f.gen->Table(nullptr), AutomationError);
  f.gen->Script(u"write \"a\"; db.fld.next;");
  try {
    f.gen->Generate();
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 91);
  }
  EXPECT_EQ(f.gen->Code(), u"a");
  EXPECT_EQ(f.gen->Script(), u"write \"a\"; db.fld.next;");
}

}  // namespace
}  // namespace wendro
