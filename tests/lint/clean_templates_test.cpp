// The linter stays quiet on templates that do what they read as: every
// sample template, the benchmark's template, and the valid scripts of the engine's own tests (the
// ones that show the language working, not its traps), collected here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lint/lint.h"
#include "support/class_and_select_template.h"
#include "support/text_printing.h"

namespace wendro::lint {
namespace {

std::string Describe(const std::vector<Warning>& warnings) {
  std::string all;
  for (const Warning& w : warnings)
    all += std::to_string(w.position) + ": " + ToUtf8(w.text) + "\n";
  return all;
}

// The samples, and the benchmark's Go structs with names made by a loop
// over their characters (a long template that leans on every block rule).
TEST(CleanTemplates, SampleAndBenchmarkTemplatesGetNoWarning) {
  int seen = 0;
  const std::filesystem::path root = std::filesystem::path(WENDRO_EXAMPLES).parent_path();
  for (const char* folder : {"examples/templates", "bench/naming"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".wdt") continue;
      std::ifstream file(entry.path(), std::ios::binary);
      std::stringstream text;
      text << file.rdbuf();
      EXPECT_EQ(Describe(LintTemplate(FromUtf8(text.str()))), "") << entry.path();
      ++seen;
    }
  }
  EXPECT_GE(seen, 7);
}

// From the interpreter's, expressions' and functions' tests, and the
// engine's whole template.
const char16_t* const kValidScripts[] = {
    u"write \"a\";",
    u"WRITE \"a\"; Write \"b\";",
    u"write \"a\";write \"b\";",
    u"write \"a;b\";",
    u"write ;",
    u"var x; set x = \"v\"; write x & x;",
    u"if 1 = 1 then write \"T\"; endif write \"after\";",
    u"if 1 = 1 then write \"T\"; else write \"E\"; endif write \"after\";",
    u"if 1 = 2 then write \"A\"; endif write \"B\"; if 1 = 1 then write \"C\"; else write \"D\"; "
    u"endif",
    u"do until 1 = 1; write \"body\"; loop write \"after\";",
    u"var i; set i = 0; do until i = 3; write i; set i = i + 1; loop write \"!\";",
    u"db.fld.next; Db.Fld.Next;",
    u"db.fld.last; DB.FLD.PREVIOUS;",
    u"db.fld.last; db.fld.first;",
    u"write (1 + 2) * 3;",
    u"write 2 * (1 + 2);",
    u"write ((1 + 2) * 3) & \"x\";",
    u"write \"(a)\";",
    u"write \"a\" & tbl.fld.name;",
    u"write 7 \\ 2 & \"|\" & 1 / 4;",
    u"if tbl.fld.name = \"ID\" then write 1; endif",
    u"if \"10\" > \"9\" then write 1; endif",
    u"write ucase(\"ab\") & \"c\";",
    u"write len(\"abcd\") + 1;",
    u"write left(tbl.fld.name, 3) & \"_\";",
    u"write mid(\"abcdef\", 2, 3) & instr(1, \"a,b\", \",\");",
    u"write bracket(\"two words\") & compressname(\"a b c\") & trim(\"  a  \") & \"b\";",
    u"write tab(2) & tab(1) & crlf(2);",
    u"write isnumeric(\"12\") & isop(\"&\");",
    u"write ucase(left(\"abc\", 2));",
    u"write len((1 + 2) & \"x\");",
    u"write skiplastchar(\",\");",
    u"write pascalcase(tbl.fld.name) & \" \" & padright(snakecase(tbl.fld.name), 20) & \"|\";",
    u"write replacetext(pascalcase(tbl.fld.name), \"Id\", \"ID\");",
    testing::kClassAndSelectTemplate,
};

TEST(CleanTemplates, ValidScriptsOfTheTestsGetNoWarning) {
  for (const char16_t* script : kValidScripts) {
    EXPECT_EQ(Describe(LintTemplate(script)), "") << ToUtf8(script);
  }
}

}  // namespace
}  // namespace wendro::lint
