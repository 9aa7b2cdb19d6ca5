// The library's MustacheTemplate: a program renders per object and over
// all of them as the command does, with the host's clock and locale, types
// from a file or text and partials from the template's folder; failures
// carry the command's messages.
#include "wendro/mustache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "support/error_of.h"
#include "support/generator_fixture.h"
#include "support/temp_folder.h"
#include "wendro/error.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

using testing::MakeTable;

class MustacheRendering : public ::testing::Test {
 protected:
  MustacheRendering() {
    host_->SetNow(MakeDate(DateParts{2026, 12, 22, 9, 8, 7}));
    options_.host = host_;
    auto view = CView::create();
    view->Name(u"Totals");
    view->Fields(MakeTable(u"", {{u"Sum", u"money"}})->Fields());
    objects_ = {MakeTable(u"order lines", {{u"Id", u"int"}, {u"Note", u"text"}}), view};
  }

  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }

  std::shared_ptr<RecordingHost> host_ = RecordingHost::create(Locale::FromName("en_US"));
  RenderOptions options_;
  testing::TempFolder folder_;
  std::vector<std::shared_ptr<CDescriptor>> objects_;
};

TEST_F(MustacheRendering, EachObjectWithItsKeysAtTheTopAndAllOfThemAtOnce) {
  options_.settings.database = u"shop";
  auto each = MustacheTemplate::FromText(
      "{{#pascal}}{{name}}{{/pascal}} {{kind}} "
      "{{number}}/{{#objects}}{{#last}}{{number}}{{/last}}{{/objects}}:"
      "{{#fields}}{{name}}{{^last}},{{/last}}{{/fields}} ({{database}} {{date}} {{time}})");
  EXPECT_EQ(each.RenderEach(objects_, options_),
            (std::vector<std::string>{"OrderLines table 1/2:Id,Note (shop 2026-12-22 09:08:07)",
                                      "Totals view 2/2:Sum (shop 2026-12-22 09:08:07)"}));
  auto whole = MustacheTemplate::FromText("[{{name}}]{{#objects}}{{name}};{{/objects}}");
  EXPECT_EQ(whole.Render(objects_, options_), "[]order lines;Totals;");
}

TEST_F(MustacheRendering, TypesAndPartialsAsTheCommandReadsThem) {
  WriteFile("types.json", R"({"int": "long", "*": "object"})");
  WriteFile("field.mustache", "{{langType}} {{name}};");
  WriteFile("entity.cs.mustache", "{{#fields}}{{> field}}{{/fields}}");
  auto entity = MustacheTemplate::ReadFile(folder_ / "entity.cs.mustache");
  options_.types_file = folder_ / "types.json";
  EXPECT_EQ(entity.RenderEach(objects_, options_)[0], "long Id;object Note;");

  RenderOptions from_text = options_;
  from_text.types_file.clear();
  from_text.types_json = R"({"int": "int", "text": "string", "money": "decimal"})";
  auto given = MustacheTemplate::FromText("{{#fields}}{{> field}}{{/fields}}", folder_.Path());
  EXPECT_EQ(given.RenderEach(objects_, from_text),
            (std::vector<std::string>{"int Id;string Note;", "decimal Sum;"}));
}

TEST_F(MustacheRendering, FailuresCarryTheCommandsMessages) {
  WriteFile("open.mustache", "x\n  {{#fields}}");
  RenderOptions unmapped = options_, twice = options_, missing = options_;
  unmapped.types_json = R"({"int": "long"})";
  twice.types_json = "{}";
  twice.types_file = folder_ / "types.json";
  missing.types_file = folder_ / "none.json";
  struct Case {
    std::function<void()> call;
    std::string message_part;
  };
  const Case cases[] = {
      {[&] { MustacheTemplate::ReadFile(folder_ / "open.mustache"); },
       "open.mustache:2:3: the section \"fields\" is never closed"},
      {[&] { MustacheTemplate::FromText("{{> nosuch}}", folder_.Path()); }, "nosuch"},
      {[&] { MustacheTemplate::FromText("{{> ../outside}}", folder_.Path()); }, "../outside"},
      {[&] { MustacheTemplate::ReadFile(folder_ / "none.mustache"); }, "none.mustache"},
      {[&] { MustacheTemplate::FromText("{{#fields}}{{/fields}}").RenderEach(objects_, unmapped); },
       "text"},
      {[&] { MustacheTemplate::FromText("").Render(objects_, twice); }, "given twice"},
      {[&] { MustacheTemplate::FromText("").Render(objects_, missing); }, "(the types file)"},
      {[&] { MustacheTemplate::FromText("{{pascal}}").Render(objects_, options_); },
       "<template>: a lambda"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(InvalidCallMessage(c.call).find(c.message_part), std::string::npos) << c.message_part;
  }
  EXPECT_THROW(MustacheTemplate::FromText("").Render({nullptr}), AutomationError);
}

}  // namespace
}  // namespace wendro
