// The library's Generate: a fresh generator per call, so a loop over tables
// gives each table its own code; messages with their place; the outcomes.
#include "wendro/generate.h"

#include <gtest/gtest.h>

#include "support/generator_fixture.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

using testing::MakeTable;

class SingleGeneration : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingHost> host_ = RecordingHost::create(Locale::FromName("en_US"));
};

TEST_F(SingleGeneration, OneCallPerTableInALoopGivesEachTableItsOwnCode) {
  // A script that declares a variable: a reused generator fails on the
  // second table with "Variable already exits".
  const Text script = u"var n;\nset n = db.tbl.fieldscount;\nwrite db.tbl.name & \"=\" & n;";
  std::vector<Text> codes;
  for (const auto& table : {MakeTable(u"Customers", {{u"Id", u"int"}, {u"Name", u"text"}}),
                            MakeTable(u"Orders", {{u"Id", u"int"}})}) {
    GenerateResult result = Generate(script, table, {}, host_);
    EXPECT_EQ(result.outcome, GenerateOutcome::Completed);
    EXPECT_TRUE(result.messages.empty());
    codes.push_back(result.code);
  }
  EXPECT_EQ(codes, (std::vector<Text>{u"Customers=2", u"Orders=1"}));
  EXPECT_TRUE(host_->MessageTexts().empty());  // collected, not shown
}

TEST_F(SingleGeneration, OutcomesMessagesAndSettings) {
  auto table = MakeTable(u"T", {{u"Id", u"int"}});
  GenerateResult stopped = Generate(u"write \"a\";\n  write nosuch;", table, {}, host_);
  EXPECT_EQ(stopped.outcome, GenerateOutcome::Stopped);
  EXPECT_EQ(stopped.code, u"a");
  ASSERT_EQ(stopped.messages.size(), 1u);
  EXPECT_EQ(stopped.messages[0].text, u"Variable not found, 'nosuch'");
  EXPECT_EQ(stopped.messages[0].line, 2);
  EXPECT_EQ(stopped.messages[0].column, 3);

  GenerateResult failed = Generate(
      u"write \"before\";\nif 1 / 0 = 1 then\nwrite \"x\";\nelse\nendif\n", table, {}, host_);
  EXPECT_EQ(failed.outcome, GenerateOutcome::Failed);
  EXPECT_EQ(failed.error_number, 11);
  EXPECT_EQ(failed.code, u"before");

  GeneratorSettings settings;
  settings.author = u"Ann";
  EXPECT_EQ(Generate(u"write cg.author;", table, settings, host_).code, u"Ann");
  EXPECT_THROW(Generate(u"write 1;", nullptr), AutomationError);
}

TEST_F(SingleGeneration, ViewsAndProceduresReachTheTemplateAsTheirOwnTexts) {
  // The generator takes a table only; a view or a procedure is generated
  // for through a table with its name, kind text and fields.
  const Text script =
      u"write db.tbl.name & \"|\" & db.tbl.type & \"|\" & db.tbl.owner & \"|\";\n"
      u"db.fld.last;\nwrite db.tbl.fieldscount & \" to \" & tbl.fld.name;";
  auto view = CView::create();
  view->Name(u"ActiveCustomers");
  view->TypeView(u"VIEW");
  view->Owner(u"sales");
  view->Fields(MakeTable(u"", {{u"Id", u"int"}, {u"Name", u"text"}})->Fields());
  auto procedure = CProc::create();
  procedure->Name(u"Search");
  procedure->TypeProcedure(u"PROCEDURE");
  procedure->Fields(MakeTable(u"", {{u"@term", u"text"}})->Fields());

  struct Case {
    std::shared_ptr<CDescriptor> object;
    Text code;
  };
  for (const Case& c : {Case{view, u"ActiveCustomers|VIEW|sales|2 to Name"},
                        Case{procedure, u"Search|PROCEDURE||1 to @term"}}) {
    GenerateResult result = Generate(script, c.object, {}, host_);
    EXPECT_EQ(result.outcome, GenerateOutcome::Completed) << ToUtf8(c.code);
    EXPECT_EQ(result.code, c.code);
  }
}

}  // namespace
}  // namespace wendro
