/*
 * Checks how a name is cut into words and how those words are put together again as Pascal, camel,
 * snake or kebab case. One table drives the four word forms, so a cutting rule is seen to give the
 * same words in each. Separate tests look at the bare cut from SplitWords, at the upper and lower
 * forms, which do no cutting, and at the lookup of a form by its name. Letter case goes through a
 * locale, and Turkish and Dutch show where that changes the result.
 */
#include "core/word_case.h"

#include <gtest/gtest.h>

#include "support/text_printing.h"

namespace wendro {
namespace {

// One input name and the text expected from each word form. A change to a cutting rule usually
// touches all four expectations of a row.
struct FormsCase {
  const char16_t* name;
  const char16_t* pascal;
  // Only the first word stays in lower case. In "2fa code" that word is the digit 2, so "fa" is
  // already the second and the result, 2FaCode, equals the Pascal form.
  const char16_t* camel;
  // Digits form words of their own, so "sha256sum" becomes sha_256_sum. Separators at the ends or
  // in a row leave no empty words, and a name made only of separators gives an empty text.
  const char16_t* snake;
  const char16_t* kebab;
};

// Every cutting rule, alone and meeting the others, through the four word
// forms.
const FormsCase kFormsCases[] = {
    {u"auth_source_id", u"AuthSourceId", u"authSourceId", u"auth_source_id", u"auth-source-id"},
    {u"HTTPServer", u"HttpServer", u"httpServer", u"http_server", u"http-server"},
    {u"XMLHttpRequest", u"XmlHttpRequest", u"xmlHttpRequest", u"xml_http_request",
     u"xml-http-request"},
    {u"orderLine2Items", u"OrderLine2Items", u"orderLine2Items", u"order_line_2_items",
     u"order-line-2-items"},
    {u"sha256sum", u"Sha256Sum", u"sha256Sum", u"sha_256_sum", u"sha-256-sum"},
    {u"2fa code", u"2FaCode", u"2FaCode", u"2_fa_code", u"2-fa-code"},
    {u"Order Lines", u"OrderLines", u"orderLines", u"order_lines", u"order-lines"},
    {u"ID", u"Id", u"id", u"id", u"id"},
    // The capital-run rule cannot tell a plural from a word start: I + Ds.
    {u"IDs", u"IDs", u"iDs", u"i_ds", u"i-ds"},
    {u"  __a--b..c\t\n", u"ABC", u"aBC", u"a_b_c", u"a-b-c"},
    {u"ALL_CAPS_NAME", u"AllCapsName", u"allCapsName", u"all_caps_name", u"all-caps-name"},
    {u"price$usd", u"Price$usd", u"price$usd", u"price$usd", u"price$usd"},
    // Other scripts: Greek and Cyrillic have case, Han has none.
    {u"\u038c\u03bd\u03bf\u03bc\u03b1\u03a0\u03b5\u03bb\u03ac\u03c4\u03b7",
     u"\u038c\u03bd\u03bf\u03bc\u03b1\u03a0\u03b5\u03bb\u03ac\u03c4\u03b7",
     u"\u03cc\u03bd\u03bf\u03bc\u03b1\u03a0\u03b5\u03bb\u03ac\u03c4\u03b7",
     u"\u03cc\u03bd\u03bf\u03bc\u03b1_\u03c0\u03b5\u03bb\u03ac\u03c4\u03b7",
     u"\u03cc\u03bd\u03bf\u03bc\u03b1-\u03c0\u03b5\u03bb\u03ac\u03c4\u03b7"},
    {u"\u0438\u043c\u044f_\u043a\u043b\u0438\u0435\u043d\u0442\u0430",
     u"\u0418\u043c\u044f\u041a\u043b\u0438\u0435\u043d\u0442\u0430",
     u"\u0438\u043c\u044f\u041a\u043b\u0438\u0435\u043d\u0442\u0430",
     u"\u0438\u043c\u044f_\u043a\u043b\u0438\u0435\u043d\u0442\u0430",
     u"\u0438\u043c\u044f-\u043a\u043b\u0438\u0435\u043d\u0442\u0430"},
    {u"\u987e\u5ba2ID", u"\u987e\u5ba2Id", u"\u987e\u5ba2Id", u"\u987e\u5ba2_id",
     u"\u987e\u5ba2-id"},
    {u"\u987e\u5ba2\u540d\u79f0", u"\u987e\u5ba2\u540d\u79f0", u"\u987e\u5ba2\u540d\u79f0",
     u"\u987e\u5ba2\u540d\u79f0", u"\u987e\u5ba2\u540d\u79f0"},
    // A combining accent belongs to its letter: e + U+0301 then B still cuts.
    {u"cafe\u0301Bar", u"Cafe\u0301Bar", u"cafe\u0301Bar", u"cafe\u0301_bar", u"cafe\u0301-bar"},
    // Letters outside the first plane (Deseret) are two code units each.
    {u"\U00010428\U0001042f_\U00010428", u"\U00010400\U0001042f\U00010400",
     u"\U00010428\U0001042f\U00010400", u"\U00010428\U0001042f_\U00010428",
     u"\U00010428\U0001042f-\U00010428"},
    {u"", u"", u"", u"", u""},
    {u"_-. ", u"", u"", u"", u""},
};

TEST(WordCase, FormsCutTheNameIntoTheSameWords) {
  auto en = Locale::FromName("en_US");
  for (const auto& c : kFormsCases) {
    // Names the failing row, since the four checks below report the same lines for every row.
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(ToCaseForm(c.name, CaseForm::kPascal, *en), c.pascal);
    EXPECT_EQ(ToCaseForm(c.name, CaseForm::kCamel, *en), c.camel);
    EXPECT_EQ(ToCaseForm(c.name, CaseForm::kSnake, *en), c.snake);
    EXPECT_EQ(ToCaseForm(c.name, CaseForm::kKebab, *en), c.kebab);
  }
}

// A run of capitals gives up its last letter when a small letter follows: HTTPServer cuts before
// the S, not after it. The pieces keep their case, so HTTP stays in capitals here and becomes Http
// only in ToCaseForm.
TEST(WordCase, WordsKeepTheirLettersAsWritten) {
  EXPECT_EQ(SplitWords(u"HTTPServer2Go"), (std::vector<Text>{u"HTTP", u"Server", u"2", u"Go"}));
  EXPECT_EQ(SplitWords(u"a  b"), (std::vector<Text>{u"a", u"b"}));
}

// These two forms keep spaces and underscores, because the name is never split and joined again.
TEST(WordCase, UpperAndLowerMapTheWholeText) {
  auto en = Locale::FromName("en_US");
  EXPECT_EQ(ToCaseForm(u"Order Lines_2", CaseForm::kUpper, *en), u"ORDER LINES_2");
  EXPECT_EQ(ToCaseForm(u"Order Lines_2", CaseForm::kLower, *en), u"order lines_2");
}

TEST(WordCase, LetterCaseFollowsTheLocale) {
  auto tr = Locale::FromName("tr_TR");
  auto nl = Locale::FromName("nl_NL");
  EXPECT_EQ(ToCaseForm(u"il_id", CaseForm::kPascal, *tr), u"\u0130l\u0130d");
  EXPECT_EQ(ToCaseForm(u"ID", CaseForm::kSnake, *tr), u"\u0131d");
  EXPECT_EQ(ToCaseForm(u"id", CaseForm::kUpper, *tr), u"\u0130D");
  // In Dutch an initial "ij" is capitalised as a unit, so raising just the first code unit of a
  // word would give the wrong "Ijssel".
  EXPECT_EQ(ToCaseForm(u"ijssel_meer", CaseForm::kPascal, *nl), u"IJsselMeer");
}

// The lookup is exact and case-sensitive. An unknown name gives nullopt rather than a default
// form, so a caller can tell a misspelling from a choice.
TEST(WordCase, FormsByName) {
  EXPECT_EQ(CaseFormByName("pascal"), CaseForm::kPascal);
  EXPECT_EQ(CaseFormByName("camel"), CaseForm::kCamel);
  EXPECT_EQ(CaseFormByName("snake"), CaseForm::kSnake);
  EXPECT_EQ(CaseFormByName("kebab"), CaseForm::kKebab);
  EXPECT_EQ(CaseFormByName("upper"), CaseForm::kUpper);
  EXPECT_EQ(CaseFormByName("lower"), CaseForm::kLower);
  EXPECT_EQ(CaseFormByName("Pascal"), std::nullopt);
  EXPECT_EQ(CaseFormByName("title"), std::nullopt);
}

}  // namespace
}  // namespace wendro
