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
  PreviewContext context_{std::make_shared<RecordingHost>(), {}, nullptr, {}, {}, nullptr};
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

// The message of a stopped run is placed in the loop, where the editor
// marks it, not on the first line.
constexpr const char* kEndless = "write \"a\";\n\ndo until 1 = 2;\nwrite \"xxxxxxxxxx\";\nloop";

TEST_F(Preview, StopsAnEndlessLoopAtItsDeadline) {
  context_.limits.timeout_seconds = 0.05;
  PreviewResult result = Run("t.wdt", kEndless, true);
  EXPECT_EQ(result.outcome, "timeout");
  ASSERT_FALSE(result.messages.empty());
  EXPECT_NE(result.messages.back().text.find("Orders was stopped after 0.05 s"), std::string::npos);
  EXPECT_GE(result.messages.back().line, 3);
}

TEST_F(Preview, StopsAtTheOutputLimit) {
  context_.limits.max_output_characters = 1000;
  PreviewResult result = Run("t.wdt", kEndless);
  EXPECT_EQ(result.outcome, "too-long");
  ASSERT_FALSE(result.messages.empty());
  EXPECT_GE(result.messages.back().line, 3);
}

TEST_F(Preview, CountsTheOutputLimitInCharacters) {
  // Sixty faces: 60 characters, 120 UTF-16 code units, 240 bytes.
  std::string faces;
  for (int i = 0; i < 10; ++i) faces += "\U0001F600";
  const std::string classic =
      "var i;\nset i = 0;\ndo until i = 6;\nwrite \"" + faces + "\";\nset i = i + 1;\nloop";
  const std::string mustache = faces + faces + faces + faces + faces + faces;
  struct Case {
    const char* path;
    const std::string& text;
    std::uint64_t limit;
    const char* outcome;
  };
  const Case cases[] = {{"t.wdt", classic, 60, "ok"},
                        {"t.wdt", classic, 59, "too-long"},
                        {"t.mustache", mustache, 60, "ok"},
                        {"t.mustache", mustache, 59, "too-long"}};
  for (const Case& c : cases) {
    context_.limits.max_output_characters = c.limit;
    EXPECT_EQ(Run(c.path, c.text.c_str()).outcome, c.outcome) << c.path << " " << c.limit;
  }
}

TEST_F(Preview, TakesTheLanguageOfATemplateNotFromAFileFromTheRequest) {
  PreviewRequest request{"", u"{{name}};", {&orders_}, true};
  EXPECT_EQ(RunPreview(context_, request).code, "Orders;");
  request.mustache = false;
  EXPECT_EQ(RunPreview(context_, request).code, "");  // not a statement of the classic language
}

TEST_F(Preview, ShowsAMustacheRenderError) {
  PreviewResult result = Run("t.mustache", "{{pascal}}");
  EXPECT_EQ(result.outcome, "stopped");
  ASSERT_EQ(result.messages.size(), 1u);
  EXPECT_NE(result.messages[0].text.find("use it as a section"), std::string::npos);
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
