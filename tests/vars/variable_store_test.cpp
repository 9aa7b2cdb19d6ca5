// The variable store through scripts: exact names, numeric names, the
// protected names and the five messages.
#include <gtest/gtest.h>

#include "core/number_text.h"
#include "support/generator_fixture.h"
#include "support/script_case.h"
#include "support/text_printing.h"
#include "support/variable_probe.h"
#include "vars/interpreter_state.h"
#include "vars/variable_store.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;
using testing::ScriptCase;

class Store : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Store, Behaves) {
  const ScriptCase& c = GetParam();
  GeneratorFixture f;
  // Run returns true when the script was stopped. The last check ties that to the messages: a case
  // that expects a message must also stop, even when the message is worded as a warning, and a
  // case without one must run to its end.
  bool stopped = f.Run(c.script);
  EXPECT_EQ(f.gen->Code(), c.code);
  EXPECT_EQ(f.Messages(), c.messages);
  EXPECT_EQ(stopped, !c.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Store,
    ::testing::Values(
        ScriptCase{u"var x; write x & \"|\";", u"|", {}},
        ScriptCase{
            u"var Total; var total; set Total = 1; set total = 2; write Total & total;", u"12", {}},
        ScriptCase{u"var Total; set TOTAL = 1;", u"", {u"Variable not found, 'TOTAL'"}},
        ScriptCase{u"var x; set x = 1; var x; write x;", u"", {u"Variable already exits, 'x'."}},
        ScriptCase{u"var 12;", u"", {u"Numbers are constants, 12 cannot be a variable."}},
        ScriptCase{u"var 12ab; set 12ab = 3; write 12ab;", u"3", {}},
        ScriptCase{u"var 1.5E3 ; write \"x\";",
                   u"",
                   {u"Numbers are constants, 1.5E3 cannot be a variable."}},
        ScriptCase{u"set y = 1;", u"", {u"Variable not found, 'y'"}},
        ScriptCase{
            u"set 5 = 1;",
            u"",
            {u"Numbers are constants, cannnot change the value of 5.", u"Variable not found, '5'"}},
        ScriptCase{u"set True = 0;",
                   u"",
                   {u"Warning! You cannot edit Velt preset variables!  You tried to edit True."}},
        ScriptCase{u"set true = 0;", u"", {u"Variable not found, 'true'"}},
        ScriptCase{u"var velt.ip; write velt.ip & \"|\";", u"|", {}},
        ScriptCase{u"var velt.ip; set velt.ip = 1;",
                   u"",
                   {u"Warning! You cannot edit Velt preset variables!  You tried to edit "
                    u"velt.ip."}},
        ScriptCase{u"set velt.path = 1;",
                   u"",
                   {u"Variable not found, 'velt.path'",
                    u"Warning! You cannot edit Velt preset variables!  You tried to edit "
                    u"velt.path."}},
        ScriptCase{u"var a.b c; set a.b c = \"v\"; write a.b c;", u"v", {}},
        ScriptCase{u"var x\r\n; write \"ok\";", u"ok", {}}));

// Past the few names that a linear search serves, the store looks names up
// through an index: the same exact names, values and messages.
TEST(Store, ManyNamesBehaveAsFew) {
  Text script, expected;
  for (int i = 0; i < 30; ++i) {
    Text name = u"v" + FormatInteger(i);
    script += u"var " + name + u"; set " + name + u" = " + FormatInteger(i * 2) + u";";
  }
  // V1 differs from v1 only in case, so the index must keep both apart. Setting v29 again replaces
  // its 58.
  script += u"var V1; set V1 = \"big\"; set v29 = \"last\";";
  for (int i = 0; i < 30; ++i) script += u"write v" + FormatInteger(i) + u" & \",\";";
  // The duplicate declaration comes last, so everything written before the stop is still in the
  // code to compare.
  script += u"write V1; var v7;";
  // Stops at v28, which gives 56; v29 now holds "last", and its comma comes from the loop's write.
  for (int i = 0; i < 29; ++i) expected += FormatInteger(i * 2) + u",";
  expected += u"last,big";
  GeneratorFixture f;
  EXPECT_TRUE(f.Run(script));
  EXPECT_EQ(f.gen->Code(), expected);
  EXPECT_EQ(f.Messages(), std::vector<Text>{u"Variable already exits, 'v7'."});
}

// A name followed by a line break keeps it.
TEST(StoreDirect, KeepsExactNames) {
  InterpreterState state(RecordingHost::create(Locale::FromName("en_US")));
  DeclareVariable(state, Value(u"a"), Value(1));
  // The name goes in directly, without a script around it, so the line break is certain to be part
  // of it.
  DeclareVariable(state, Value(u"b\r\n"), Value(2));
  EXPECT_TRUE(VariableExists(state, u"b\r\n"));
  EXPECT_FALSE(VariableExists(state, u"b"));
  AssignVariable(state, Value(u"a"), Value(3));
  EXPECT_EQ(VariableValue(state, u"a"), Value(3));
  // Reading an unknown name gives an empty value. It neither adds an entry, as the size of 2
  // shows, nor aborts the state.
  EXPECT_EQ(VariableValue(state, u"none"), Value());
  EXPECT_EQ(state.variables->Size(), 2u);
  EXPECT_FALSE(state.aborted);
  // With no store at all, declaring and assigning throw to the caller.
  state.variables.reset();
  EXPECT_THROW(DeclareVariable(state, Value(u"c"), Value()), AutomationError);
  EXPECT_THROW(AssignVariable(state, Value(u"a"), Value()), AutomationError);
}

}  // namespace
}  // namespace wendro
