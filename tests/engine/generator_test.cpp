// The generator object: defaults, the run's results, one run per object,
// CancelTrad, the Table setter, the messages and the dispatch interface.
#include <gtest/gtest.h>

#include "support/generator_fixture.h"
#include "support/text_printing.h"
#include "wendro/dynamic_object.h"
#include "wendro/wendro.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;
using testing::MakeTable;

// Drives one generator through whole runs and compares its properties, the position events and the
// calls recorded by its host. A script goes in, Run gives back whether the run was stopped, and
// the written text is added to what Code already holds. The variables declared by a run stay in
// the object afterwards, so each test builds its own generator and the order of calls within a
// test matters. The last test repeats the main path through names and Value arguments instead of
// C++ members.
TEST(Generator, NewObjectHasItsDefaults) {
  GeneratorFixture f;
  EXPECT_EQ(f.gen->TypeDataBase(), enmDBType::SQLServer);
  EXPECT_EQ(f.gen->TabWidth(), 3);
  ASSERT_NE(f.gen->Table(), nullptr);
  EXPECT_EQ(f.gen->Table()->Fields()->Count(), 0);
  EXPECT_EQ(f.gen->Code(), u"");
  EXPECT_EQ(f.gen->Script(), u"");
  EXPECT_EQ(f.gen->LengthScript(), 0);
  f.gen->Script(u"a\r\nb");
  // The line break counts as two characters: a, carriage return, line feed and b make 4.
  EXPECT_EQ(f.gen->LengthScript(), 4);
}

TEST(Generator, BlankScriptDoesNothing) {
  for (const char16_t* script : {u"", u"   "}) {
    GeneratorFixture f;
    int events = 0;
    f.gen->OnProgress([&](int32_t) { ++events; });
    f.gen->Code(u"old");
    EXPECT_FALSE(f.Run(script));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(f.gen->Script(), script);
    EXPECT_EQ(f.gen->Code(), u"old");
    // A blank script returns before the host is called at all, so not even a message is recorded.
    EXPECT_TRUE(f.host->Calls().empty());
    // Nothing was declared: a real run still works.
    EXPECT_FALSE(f.Run(u"write True;"));
    EXPECT_EQ(f.gen->Code(), u"oldTrue");
  }
}

TEST(Generator, CompleteRunAppendsAndEmptiesScript) {
  GeneratorFixture f;
  f.gen->Code(u"old ");
  EXPECT_FALSE(f.Run(u"write \"new\";"));
  EXPECT_EQ(f.gen->Code(), u"old new");
  EXPECT_EQ(f.gen->Script(), u"");
}

TEST(Generator, StoppedRunKeepsScript) {
  GeneratorFixture f;
  f.gen->Code(u"old ");
  // The first write succeeds, the second names an undeclared variable and stops the run, and the
  // third is never reached. Output written before the stop stays in Code, and the whole script is
  // kept, including the part that already ran.
  EXPECT_TRUE(f.Run(u"write \"new\"; write nothing; write \"more\";"));
  EXPECT_EQ(f.gen->Code(), u"old new");
  EXPECT_EQ(f.gen->Script(), u"write \"new\"; write nothing; write \"more\";");
}

TEST(Generator, ErrorsAreCriticalMessagesCaptionedWendro) {
  GeneratorFixture f;
  f.Run(u"write nothing;");
  ASSERT_EQ(f.host->Messages().size(), 1u);
  EXPECT_EQ(f.host->Messages()[0].style, kIconCritical | kOkOnly);
  EXPECT_EQ(f.host->Messages()[0].caption, u"Wendro");
}

// A run begins by declaring True and False. The first run leaves both in the variable store, so
// the next one finds them as duplicates. Both declarations are tried before the run stops, which
// gives two messages rather than one.
TEST(Generator, SecondRunStopsAtItsFirstStep) {
  GeneratorFixture f;
  EXPECT_FALSE(f.Run(u"write \"a\";"));
  f.host->ClearRecord();
  EXPECT_TRUE(f.Run(u"write \"b\";"));
  EXPECT_EQ(f.gen->Code(), u"a");
  EXPECT_EQ(f.Messages(), (std::vector<Text>{u"Variable already exits, 'True'.",
                                             u"Variable already exits, 'False'."}));
  // And so does every later run.
  f.host->ClearRecord();
  EXPECT_TRUE(f.Run(u"write \"c\";"));
  EXPECT_EQ(f.gen->Code(), u"a");
}

TEST(Generator, CancelAtPositionOne) {
  GeneratorFixture f;
  f.gen->Server(u"srv");
  f.gen->DataBase(u"db");
  f.gen->Owner(u"me");
  f.gen->ConnectionString(u"cs");
  f.gen->Author(u"au");
  f.gen->Legal(u"le");
  f.gen->Code(u"old");
  // Neither value is a default (3 and SQLServer), so the checks at the end can tell a setting that
  // survives the cancel from one that was reset.
  f.gen->TabWidth(5);
  f.gen->TypeDataBase(enmDBType::ODBCDatabase);
  std::vector<int32_t> positions;
  f.gen->OnProgress([&](int32_t pos) {
    positions.push_back(pos);
    f.gen->CancelTrad();
  });
  EXPECT_TRUE(f.Run(u"write \"a\";"));
  // A single entry shows that the loop takes no further step once the handler has cancelled.
  EXPECT_EQ(positions, std::vector<int32_t>{1});
  for (const Text* text :
       {&f.gen->Script(), &f.gen->Code(), &f.gen->Server(), &f.gen->DataBase(), &f.gen->Owner(),
        &f.gen->ConnectionString(), &f.gen->Author(), &f.gen->Legal()}) {
    EXPECT_EQ(*text, u"");
  }
  EXPECT_EQ(f.gen->TabWidth(), 5);
  EXPECT_EQ(f.gen->TypeDataBase(), enmDBType::ODBCDatabase);
  EXPECT_EQ(f.gen->Table(), nullptr);
  // The variable store is gone: a new run fails to the caller.
  f.gen->Script(u"write 1;");
  EXPECT_THROW(f.gen->Generate(), AutomationError);
  // A blank script still returns false.
  EXPECT_FALSE(f.Run(u" "));
}

TEST(Generator, ProgressReportsEveryStep) {
  GeneratorFixture f;
  std::vector<int32_t> positions;
  f.gen->OnProgress([&](int32_t pos) {
    positions.push_back(pos);
    EXPECT_EQ(f.gen->CursorPos(), pos);
  });
  // Positions count from 1. The write starts at 4, and its operand is consumed by the statement,
  // so 5 to 11 raise no event.
  EXPECT_FALSE(f.Run(u"ab write 1;c"));
  // write resumes at its ";" (11), the loop then steps to 12.
  EXPECT_EQ(positions, (std::vector<int32_t>{1, 2, 3, 4, 12}));
}

// What a run found in its script holds only for that text: a script
// replaced from Progress in the middle of a loop is searched anew.
TEST(Generator, ScriptReplacedInsideALoopIsReadAnew) {
  // Both texts share their first 49 characters, up to the write in the body. After that, loop
  // starts at 59 here and at 71 in the replacement, so a remembered position of it would be wrong
  // after the swap.
  const Text before =
      u"var i; set i = 0; do until i = 3; set i = i + 1; write i; loop write \"/\";";
  const Text after =
      u"var i; set i = 0; do until i = 3; set i = i + 1; write \"<\" & i & \">\"; loop write "
      u"\"!\";";
  GeneratorFixture f;
  bool replaced = false;
  f.gen->OnProgress([&](int32_t) {
    // Code is "1" once the first pass has written. It stays so for several steps, hence the flag
    // that limits the swap to one.
    if (!replaced && f.gen->Code() == u"1") {
      replaced = true;
      f.gen->Script(after);
    }
  });
  EXPECT_FALSE(f.Run(before));
  // The old text writes 1 and the new one <2> and <3>. The run still ends at the old length of 73,
  // while the closing write of the new text starts at 76, so no "!" appears.
  EXPECT_EQ(f.gen->Code(), u"1<2><3>");
}

TEST(Generator, TableSetterMovesTheCursorOnlyToAFilledTable) {
  auto three = MakeTable(u"T", {{u"A", u"int"}, {u"B", u"bit"}, {u"C", u"text"}});
  auto none = MakeTable(u"E", {});
  GeneratorFixture f;
  f.gen->Table(three);
  f.Run(u"db.fld.last;");
  // FieldIndex is 3: an empty table leaves it there, a filled one resets it.
  f.gen->Table(none);
  // The field index belongs to the generator but is applied to the table passed in: index 3 picks
  // C here, although the generator's own table is the empty one.
  EXPECT_EQ(f.gen->TranslateTypeSQL(three), u"text");
  f.gen->Table(three);
  EXPECT_EQ(f.gen->TranslateTypeSQL(three), u"int");
  // No table: stored, then the read of its fields fails.
  try {
    f.gen->Table(nullptr);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 91);
  }
  EXPECT_EQ(f.gen->Table(), nullptr);
}

TEST(Generator, DrivenByName) {
  auto host = RecordingHost::create(Locale::FromName("en_US"));
  ObjectRef gen = CreateObject(u"Wendro.CWendro", host);
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->ClassName(), u"CWendro");
  // Names are matched without regard to case, and the enum comes back as its number, 2 for the
  // SQLServer default.
  EXPECT_EQ(GetProperty(gen, u"typedatabase"), Value(2));
  // The setter takes a database name as well as a number; this name is stored as 1.
  LetProperty(gen, u"TypeDataBase", Value(u"Microsoft Access"));
  EXPECT_EQ(GetProperty(gen, u"TypeDataBase"), Value(1));
  LetProperty(gen, u"TypeDataBase", Value(3));
  EXPECT_EQ(GetProperty(gen, u"TypeDataBase"), Value(3));
  EXPECT_EQ(GetProperty(gen, u"TabWidth"), Value(int16_t{3}));

  ObjectRef table = CreateObject(u"CTable");
  LetProperty(gen, u"Table", Value(table));
  EXPECT_EQ(GetProperty(gen, u"Table").AsObject(), table);
  // An object of another class is refused with an error.
  EXPECT_THROW(LetProperty(gen, u"Table", Value(CreateObject(u"CField"))), AutomationError);

  auto sink = DynamicObject::create(u"Sink");
  std::vector<Value> seen;
  // The sink needs a method called Progress, which receives the position as its first argument.
  sink->DefineMethod(u"Progress", [&](std::span<Value> args) {
    seen.push_back(args[0]);
    return Value();
  });
  CallMethod(gen, u"ConnectEvents", {Value(sink)});
  LetProperty(gen, u"Script", Value(u"write 7;"));
  EXPECT_EQ(GetProperty(gen, u"LengthScript"), Value(8));
  EXPECT_EQ(CallMethod(gen, u"Generate"), Value(false));
  EXPECT_EQ(GetProperty(gen, u"Code"), Value(u"7"));
  // write resumes at its ";" (8), after which the loop ends.
  EXPECT_EQ(seen, std::vector<Value>{Value(1)});

  CallMethod(gen, u"CancelTrad");
  EXPECT_EQ(GetProperty(gen, u"Table").AsObject(), nullptr);

  const std::vector<Text> slots = {
      u"LengthScript",     u"Script",           u"Code",       u"Server",
      u"DataBase",         u"TypeDataBase",     u"Table",      u"Owner",
      u"ConnectionString", u"Author",           u"Legal",      u"TabWidth",
      u"Generate",         u"TranslateTypeSQL", u"CancelTrad", u"ConnectEvents"};
  // The comparison covers order as well as names, so adding, removing or moving a member fails
  // here. A property that can be both read and set has one entry, and CursorPos and OnProgress,
  // used from C++ above, are not in the list.
  EXPECT_EQ(gen->MemberNames(), slots);
}

}  // namespace
}  // namespace wendro
