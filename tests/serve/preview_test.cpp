// A preview over a small schema: the output and the messages at their
// line and column, the linter's warnings, and the three ways a run is cut
// short (its deadline, its output limit, a newer edit).
#include <gtest/gtest.h>

#include "serve/preview.h"
#include "wendro/recording_host.h"

namespace wendro::serve {
namespace {

jobs::SelectedObject Table(const char16_t* name) {
  auto table = CTable::create();
  table->Name(name);
  auto field = CField::create();
  field->Name(u"Id");
  table->Fields()->Add(field);
  jobs::SelectedObject object;
  object.descriptor = table;
  object.name = ToUtf8(name);
  return object;
}

class Preview : public ::testing::Test {
 protected:
  PreviewResult Run(const char* path, const char* text, bool both = false) {
    PreviewRequest request{path, FromUtf8(text), {&orders_}};
    if (both) request.objects.push_back(&lines_);
    return RunPreview(context_, request);
  }

  jobs::SelectedObject orders_ = Table(u"Orders"), lines_ = Table(u"Lines");
  PreviewContext context_{std::make_shared<RecordingHost>(), {}, nullptr, {}, {}};
};

TEST_F(Preview, GivesTheOutputAndEachMessageAtItsLineAndColumn) {
  PreviewResult result = Run("t.wdt", "write db.tbl.name;\nwirte \"x\";\n  write nosuch;");
  EXPECT_EQ(result.code, "Orders");
  EXPECT_EQ(result.outcome, "stopped");
  ASSERT_EQ(result.messages.size(), 2u);
  EXPECT_EQ(result.messages[0].severity, "warning");
  EXPECT_EQ(result.messages[0].line, 2);
  EXPECT_EQ(result.messages[0].column, 1);
  EXPECT_EQ(result.messages[1].severity, "error");
  EXPECT_EQ(result.messages[1].line, 3);
  EXPECT_EQ(result.messages[1].column, 3);
  EXPECT_EQ(result.messages[1].text, "Variable not found, 'nosuch'");
}

TEST_F(Preview, RunsEveryObjectInOrder) {
  EXPECT_EQ(Run("t.wdt", "write db.tbl.name; write \"/\";", true).code, "Orders/Lines/");
  EXPECT_EQ(Run("t.mustache", "{{name}}:{{#fields}}{{name}}{{/fields}};", true).code,
            "Orders:Id;Lines:Id;");
}

TEST_F(Preview, ReportsAMustacheErrorAtItsPlace) {
  PreviewResult result = Run("t.mustache", "ok\n  {{#fields}}");
  EXPECT_EQ(result.outcome, "stopped");
  ASSERT_EQ(result.messages.size(), 1u);
  EXPECT_EQ(result.messages[0].line, 2);
}

TEST_F(Preview, StopsAnEndlessLoopAtItsDeadline) {
  context_.limits.timeout_seconds = 0.05;
  PreviewResult result = Run("t.wdt", "do until 1 = 2;\nwrite \"x\";\nloop", true);
  EXPECT_EQ(result.outcome, "timeout");
  ASSERT_FALSE(result.messages.empty());
  EXPECT_NE(result.messages.back().text.find("Orders was stopped after 0.05 s"), std::string::npos);
}

TEST_F(Preview, StopsAtTheOutputLimit) {
  context_.limits.max_output_units = 1000;
  PreviewResult result = Run("t.wdt", "do until 1 = 2;\nwrite \"xxxxxxxxxx\";\nloop");
  EXPECT_EQ(result.outcome, "too-long");
}

TEST_F(Preview, StopsAsSoonAsANewerEditArrives) {
  int asked = 0;
  context_.superseded = [&asked] { return ++asked > 100; };
  PreviewResult result = Run("t.wdt", "do until 1 = 2;\nwrite \"x\";\nloop", true);
  EXPECT_EQ(result.outcome, "superseded");
  EXPECT_EQ(result.code, "");  // the second object never ran
}

}  // namespace
}  // namespace wendro::serve
