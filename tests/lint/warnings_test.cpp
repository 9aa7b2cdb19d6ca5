// Each trap the linter knows, over a small template that falls into it:
// where the warning points and what it says. A row lists every warning the
// template gets, so a check that fires where it should not fails too.
#include <gtest/gtest.h>

#include "lint/lint.h"
#include "support/text_printing.h"

namespace wendro::lint {
namespace {

struct Expected {
  const char16_t* anchor;  // the warning points at the first occurrence of this text...
  int offset;              // ...plus this many code units
  const char16_t* says;    // a part of the warning's text
};

struct LintCase {
  const char16_t* script;
  std::vector<Expected> warnings;
};

void PrintTo(const LintCase& c, std::ostream* os) {
  *os << ToUtf8(c.script);
}

class Warns : public ::testing::TestWithParam<LintCase> {};

TEST_P(Warns, AtThePlaceOfTheTrap) {
  const LintCase& c = GetParam();
  const TextView script = c.script;
  std::vector<Warning> got = LintTemplate(script);
  ASSERT_EQ(got.size(), c.warnings.size()) << [&] {
    std::string all;
    for (const Warning& w : got) all += std::to_string(w.position) + ": " + ToUtf8(w.text) + "\n";
    return all;
  }();
  for (std::size_t i = 0; i < got.size(); ++i) {
    const Expected& e = c.warnings[i];
    const std::size_t at = script.find(e.anchor);
    ASSERT_NE(at, TextView::npos) << ToUtf8(e.anchor);
    EXPECT_EQ(got[i].position, static_cast<int32_t>(at) + 1 + e.offset) << ToUtf8(got[i].text);
    EXPECT_NE(got[i].text.find(e.says), Text::npos) << ToUtf8(got[i].text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Warns,
    ::testing::Values(
        LintCase{u"if a = 1 then\nif b = 2 then\nwrite 1;\nendif\nwrite 2;\nendif\n",
                 {{u"if b", 0, u"`if` inside another `if` block"}}},
        LintCase{u"if a = 1 then\nwrite 1;\nelse\nif b = 2 then\nwrite 2;\nendif\nendif\n",
                 {{u"if b", 0, u"the first `endif` ends both"}}},
        // The outer loop's own "loop" then ends nothing.
        LintCase{u"do until i = 2;\ndo until j = 2;\nset j = j + 1;\nloop\nset i = i + 1;\nloop",
                 {{u"do until j", 0, u"loops do not nest"},
                  {u"i + 1;\nloop", 7, u"`loop` that ends no `do until`"}}},
        LintCase{u"if a = 1 then\nwrite 1;\n", {{u"if", 0, u"`if` without `endif`"}}},
        LintCase{u"do until a = 1;\nwrite 1;\n", {{u"do", 0, u"`do until` without `loop`"}}},
        LintCase{u"do until i = 3;\n/- one loop pass -/\nset i = i + 1;\nloop\n",
                 {{u"do", 0, u"inside a comment or another statement"},
                  {u"loop\n", 0, u"ends no `do until`"}}},
        LintCase{u"write 1;\n/- note\nwrite 2;\n", {{u"/-", 0, u"without its closing `-/`"}}}));

INSTANTIATE_TEST_SUITE_P(
    Declarations, Warns,
    ::testing::Values(LintCase{u"var i = 0;\nvar n;\n",
                               {{u"var i", 0,
                                 u"declare it with `var i;` and give the value with "
                                 u"`set i = 0;`"}}},
                      LintCase{u"var i;\nset i = 0;\nwrite \"a = b\";\n", {}}));

INSTANTIATE_TEST_SUITE_P(
    SkippedCharacters, Warns,
    ::testing::Values(
        LintCase{u"db.fld.next;write 1;", {{u"write", 0, u"after `db.fld.next;`, here `w`"}}},
        LintCase{u"var x;write x;", {{u"write", 0, u"after the `;` of `var`"}}},
        LintCase{u"/- c -/write 1;", {{u"write", 0, u"after the comment's `-/`"}}},
        LintCase{u"do until i = 1;set i = 1;\nloop\n", {{u"set", 0, u"the `;` of `do until`"}}},
        LintCase{u"do until i = 1;\nset i = 1;\nloopwrite 2;", {{u"write", 0, u"after `loop`"}}},
        // A character outside the first plane is named whole.
        LintCase{u"db.fld.first;\U0001F600", {{u"\U0001F600", 0, u"here `\U0001F600`"}}},
        LintCase{u"db.fld.next; write 1;\nvar x;\r\n/- c -/\twrite 2;\n", {}}));

INSTANTIATE_TEST_SUITE_P(
    KeywordLookalikes, Warns,
    ::testing::Values(
        LintCase{u"wirte 1;", {{u"wirte", 0, u"`wirte` is not a keyword"}}},
        LintCase{u"if a = 1 then\nwrite 1;\nendfi\n",
                 {{u"if", 0, u"`if` without `endif`"}, {u"endfi", 0, u"did you mean `endif`?"}}},
        LintCase{u"do until a = 1;\nwrite 1;\nlop\n",
                 {{u"do", 0, u"without `loop`"}, {u"lop", 0, u"did you mean `loop`?"}}},
        LintCase{u"write\t1;", {{u"write", 0, u"`write` followed by a tab is not a statement"}}},
        LintCase{u"Write(1);", {{u"Write", 0, u"`Write` followed by `(`"}}},
        LintCase{u"db.fld.nxt;", {{u"db", 0, u"did you mean `db.fld.next`?"}}},
        LintCase{u"db.fld.next\nwrite 1;", {{u"db", 0, u"write it as `db.fld.next;`"}}},
        LintCase{u"do  until a = 1;", {{u"do", 0, u"write it as `do until `"}}},
        LintCase{u"loop\n", {{u"loop", 0, u"ends no `do until`"}}},
        // Words far from every keyword, and keywords inside statements,
        // quoted text and comments, are left alone.
        LintCase{u"hello world\nwrite \"wirte lop\";\n/- endfi -/\nset x = lop;\n", {}}));

INSTANTIATE_TEST_SUITE_P(
    Expressions, Warns,
    ::testing::Values(
        LintCase{u"write \"len(x)\";", {{u"len(", 0, u"\"le\" & \"n(\""}}},
        LintCase{u"if x = \"a ucase(b)\" then\nendif\n", {{u"ucase(", 0, u"in quoted text"}}},
        LintCase{u"write ucase(mid(x, 2, len(x)));", {{u"ucase(", 0, u"two levels deep"}}},
        LintCase{u"write ucase(left(trim(x), 2)) & lcase(left(x, 2));",
                 {{u"ucase(", 0, u"two levels deep"}}},
        LintCase{u"write \"a\" &;", {{u"&", 0, u"`&` with nothing after it"}}},
        LintCase{u"write left(x &, 2) & (1 + );",
                 {{u"&", 0, u"nothing after it"}, {u"+", 0, u"nothing after it"}}},
        LintCase{u"set y = x * -1;", {{u"*", 0, u"`*` followed by `-`"}}},
        LintCase{u"if a & = b then\nendif\n", {{u"&", 0, u"nothing after it"}}},
        // Once per condition, at the first quoted comparison character.
        LintCase{u"if instr(1, x, \">\") > 0 then\nendif\ndo until \"<=\" = x;\nloop\n",
                 {{u">", 0, u"`>` in quoted text of a condition"},
                  {u"<=", 0, u"`<` in quoted text of a condition"}}},
        // One level of nesting, a leading operator, operators in quoted
        // text and comparisons are what the language reads as written.
        LintCase{u"write -1 & ucase(left(x, 2)) & len((1 + 2) & \"x\") & \"a & (b(c(d)))\";\n"
                 u"if a >= -1 then\nendif\n",
                 {}}));

INSTANTIATE_TEST_SUITE_P(
    Quotes, Warns,
    ::testing::Values(LintCase{u"write \"abc;\nwrite \"def\";\nwrite \"x\";\n",
                               {{u"\"abc", 0, u"a double quote without its partner"}}},
                      LintCase{u"write \"a\" & \"b;\nwrite \"c\";\n",
                               {{u"\"b", 0, u"runs on into the statements"}}},
                      LintCase{u"write \"a\" & \"b;\n",
                               {{u"\"b", 0, u"everything after it is quoted text"}}},
                      // A terminator that is simply missing is the run's own error.
                      LintCase{u"write \"a\"", {}}));

}  // namespace
}  // namespace wendro::lint
