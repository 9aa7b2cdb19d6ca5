// Reading a template and its partials: template errors at their file, line
// and column; partials found through every kind of tag, read from the
// template's folder and never from outside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "mustache/partial_path.h"
#include "mustache/partial_tags.h"
#include "mustache/template_files.h"
#include "support/temp_folder.h"

namespace wendro::mustache {
namespace {

using testing::TempFolder;
using testing::WriteFileBytes;

// Both texts are literals in the table; the message is compared as a whole, position included.
struct ErrorCase {
  const char* text;
  const char* message;  // FILE:LINE:COLUMN: TEXT
};

// A section left open is reported where it was opened, not at the end of the text. Columns count
// characters and not bytes: two blanks, two accented letters and a blank put the closing tag at
// column 6, although it starts at the eighth byte in UTF-8. In the delimiter case the first tag
// takes 11 characters, so the unclosed one starts at 12.
TEST(TemplateErrors, NameTheFileLineAndColumnAndSayWhatToDo) {
  const ErrorCase cases[] = {
      {"a\n{{#fields}}\n{{name}}\n",
       "t.mustache:2:1: the section \"fields\" is never closed; end it with {{/fields}}"},
      {"{{#a}}{{#b}}{{/b}}",
       "t.mustache:1:1: the section \"a\" is never closed; end it with {{/a}}"},
      {"x\n  ñé {{/fields}}",
       "t.mustache:2:6: {{/fields}} closes a section that is not open; open it with "
       "{{#fields}} or remove the tag"},
      {"ok\nü{{name",
       "t.mustache:2:2: this tag is never closed; end it with }} (or the "
       "delimiters set last)"},
      {"{{=<% %>=}}<%name",
       "t.mustache:1:12: this tag is never closed; end it with }} (or the "
       "delimiters set last)"},
      {"\n\n   {{=<%%>=}}",
       "t.mustache:3:4: this set-delimiter tag is not valid; write it as {{=<% %>=}}: two "
       "delimiters without blanks or = in them, between = and ="},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      CheckParses("t.mustache", c.text);
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

struct TagCase {
  const char* text;
  std::vector<std::string> names;
};

// Names come in the order of their first use, each once, so the second header tag adds nothing.
// Triple braces and comments are not partial tags, even with a > inside. While the delimiters are
// <% and %>, a tag in braces is plain text; once they are set back, again is found.
TEST(PartialNames, ReadTheTagsAsTheRendererDoes) {
  const TagCase cases[] = {
      {"{{> header}}{{#fields}}{{>field}}{{/fields}}{{> header }}", {"header", "field"}},
      {"{{{> not}}}{{! > not }}{{&x}}", {}},
      {"{{=<% %>=}}{{> not}}<%> after%><%={{ }}=%>{{>again}}", {"after", "again"}},
      {"{{> a}}{{> b", {"a"}},  // an open tag ends the search
      {"{{> parts/line}}", {"parts/line"}},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PartialNames(c.text), c.names);
  }
}

// The name is judged step by step between slashes: empty steps, single dots and double dots are
// refused, as are backslashes and control characters. A name such as ..x passes, because its dots
// are part of a longer step.
TEST(PartialPath, RefusesNamesThatLeaveTheFolder) {
  for (const char* name :
       {"", "/etc/passwd", "../x", "a/../../x", "a\\b", "a//b", "./a", "a/", "a\x01"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(UnsafePartialName(name).has_value());
  }
  for (const char* name : {"header", "parts/line", "a.b", "..x"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(UnsafePartialName(name).has_value());
  }
}

// Tests write their partials first and then read a template given as text, so t.mustache needs no
// file of its own.
class Partials : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) const {
    // A name may hold a subfolder, as in parts/line.mustache, and writing the file would fail
    // without it.
    std::filesystem::create_directories(std::filesystem::path(folder_ / name).parent_path());
    WriteFileBytes(folder_ / name, text);
  }
  // Catches std::exception so that any failure of the reading comes back as its message; "no
  // error" makes a missing exception visible in the comparison.
  std::string Error(const std::string& text) const {
    try {
      TemplateFiles::Read("t.mustache", text, folder_.Path());
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  }
  TempFolder folder_;
};

// The template names header alone, and parts/line is found through header's text. Since parts/line
// includes itself, the reading must not follow a partial again once it has it, or it would not
// end.
TEST_F(Partials, AreReadFromTheFolderWithThePartialsTheyInclude) {
  Write("header.mustache", "// {{database}}{{> parts/line}}");
  Write("parts/line.mustache", "-{{#sub}}{{> parts/line}}{{/sub}}");  // recursion is fine
  TemplateFiles files = TemplateFiles::Read("t.mustache", "{{> header}}", folder_.Path());
  ASSERT_NE(files.Partial("header"), nullptr);
  EXPECT_EQ(files.Partial("header")->string_value(), "// {{database}}{{> parts/line}}");
  ASSERT_NE(files.Partial("parts/line"), nullptr);
  // A name that no tag asked for gives null, so a caller has to test the result before using it.
  EXPECT_EQ(files.Partial("other"), nullptr);
}

TEST_F(Partials, MissingUnsafeOrBrokenOnesAreErrorsNamingThem) {
  EXPECT_EQ(Error("{{> nothere}}"),
            "t.mustache: the partial \"nothere\" is missing: there is no "
            "file " +
                folder_ / "nothere.mustache");
  EXPECT_EQ(Error("{{> ../secret}}"),
            "t.mustache: the partial \"../secret\" is refused: a .. "
            "step would leave the template's folder");
  Write("broken.mustache", "\n{{#x}}");
  EXPECT_EQ(
      Error("{{> broken}}"),
      folder_ / "broken.mustache" + ":2:1: the section \"x\" is never closed; end it with {{/x}}");
}

// The name link passes the rules for names, so the refusal has to come from where the file really
// leads. The target sits in a second temporary folder and does exist, which rules out the
// missing-file error.
TEST_F(Partials, ALinkToAFileOutsideTheFolderIsRefused) {
  TempFolder outside;
  WriteFileBytes(outside / "secret.mustache", "secret");
  std::filesystem::create_symlink(outside / "secret.mustache", folder_ / "link.mustache");
  EXPECT_EQ(Error("{{> link}}"),
            "t.mustache: the partial \"link\" is refused: " + folder_ / "link.mustache" +
                " links to a file outside the template's folder");
}

}  // namespace
}  // namespace wendro::mustache
