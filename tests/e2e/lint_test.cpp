// wendro lint and generate --lint: the warning lines, the JSON lines, the
// exit statuses, and the samples linting clean.
#include <nlohmann/json.hpp>

#include <sstream>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

class Lint : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // Line 2 loses the w of its write; line 3 calls len( inside quotes.
    Write("t.wdt", "write \"a\";\ndb.fld.next;write \"b\";\nwrite \"len(1)\";\n");
    Write("clean.wdt", "write db.tbl.name;\n");
    Write("s.json", R"({"Tables": [{"Name": "T"}]})");
  }
};

const char* const kFirst =
    "t.wdt:2:13: warning: the run skips the character right after `db.fld.next;`, here `w`";
const char* const kSecond = "t.wdt:3:8: warning: `len(` in quoted text is called as the function";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(Lint, WarningsAreMessageLinesOnStandardError) {
  Outcome o = Run({"lint", "t.wdt", "clean.wdt"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.out, "");
  auto lines = Lines(o.err);
  ASSERT_EQ(lines.size(), 2u) << o.err;
  EXPECT_TRUE(lines[0].starts_with(kFirst)) << lines[0];
  EXPECT_TRUE(lines[1].starts_with(kSecond)) << lines[1];

  EXPECT_EQ(Run({"lint", "--strict", "t.wdt"}).status, 1);
  Outcome clean = Run({"lint", "--strict", "clean.wdt"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.err, "");
}

TEST_F(Lint, MessagesAsJsonLines) {
  Outcome o = Run({"lint", "--messages", "-", "t.wdt"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  auto lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 2u) << o.out;
  auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["file"], "t.wdt");
  EXPECT_EQ(first["line"], 2);
  EXPECT_EQ(first["column"], 13);
  EXPECT_EQ(first["position"], 24);
  EXPECT_EQ(first["severity"], "warning");
  EXPECT_TRUE(first["text"].get<std::string>().starts_with("the run skips the character"));
  // The same objects in a file, and the lines on standard error still.
  Outcome to_file = Run({"lint", "--messages", "m.jsonl", "t.wdt"});
  EXPECT_EQ(Read("m.jsonl"), o.out);
  EXPECT_EQ(Lines(to_file.err).size(), 2u);
}

TEST_F(Lint, UnreadableTemplateIsReportedAndTheOthersLinted) {
  Outcome o = Run({"lint", "missing.wdt", "t.wdt"});
  EXPECT_EQ(o.status, 2);
  auto lines = Lines(o.err);
  ASSERT_EQ(lines.size(), 3u) << o.err;
  EXPECT_TRUE(lines[0].starts_with("wendro: error: ")) << lines[0];
  EXPECT_NE(lines[0].find("missing.wdt"), std::string::npos);
  EXPECT_EQ(Run({"lint"}).status, 2);
  Outcome from_input = Run({"lint", "-"}, WithInput("wirte 1;\n"));
  EXPECT_TRUE(from_input.err.starts_with("<stdin>:1:1: warning: `wirte`")) << from_input.err;
}

TEST_F(Lint, GenerateLintsFirstAndStrictStopsOnAWarning) {
  Outcome o = Run({"generate", "--lint", "--template", "t.wdt", "--schema", "s.json"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.out, "a");  // the lost w, and the called len(
  auto lines = Lines(o.err);
  ASSERT_EQ(lines.size(), 2u) << o.err;
  EXPECT_TRUE(lines[0].starts_with(kFirst));

  Outcome strict =
      Run({"generate", "--lint", "--strict", "--template", "t.wdt", "--schema", "s.json"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.out, "");
  EXPECT_NE(strict.err.find("--strict stops before any run"), std::string::npos) << strict.err;

  Outcome clean =
      Run({"generate", "--lint", "--strict", "--template", "clean.wdt", "--schema", "s.json"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "T");
  EXPECT_EQ(clean.err, "");
  EXPECT_EQ(Run({"generate", "--strict", "--template", "t.wdt", "--schema", "s.json"}).status, 2);
}

TEST_F(Lint, SampleTemplatesLintClean) {
  std::vector<std::string> args = {"lint", "--strict"};
  for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir() / "templates")) {
    if (entry.path().extension() == ".wdt") args.push_back(entry.path().string());
  }
  ASSERT_GE(args.size(), 7u);
  Outcome o = Run(args);
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.err, "");
}

}  // namespace
}  // namespace wendro::e2e
