// --types: the forms an entry may take, the nullable form, the "*"
// default, and every malformed file refused with the entry named.
#include <gtest/gtest.h>

#include "mustache/language_types.h"

namespace wendro::mustache {
namespace {

// Covers both forms of an entry, a plain text and an object, and the fallback to "*". The second
// argument of For asks for the nullable form; the third names the field and shows up here in the
// error text.
TEST(LanguageTypes, MapTypesInAnyCaseWithTheirNullableForm) {
  LanguageTypes types = LanguageTypes::Parse(
      R"({"int": {"type": "int32", "nullable": "sql.NullInt32"}, "VarChar": "string",
          "bit": {"type": "bool"}})",
      "t.json");
  // Letter case is ignored on both sides: INT finds the entry "int", and varchar below finds
  // "VarChar".
  EXPECT_EQ(types.For(u"INT", false, "T.a"), "int32");
  EXPECT_EQ(types.For(u"int", true, "T.a"), "sql.NullInt32");
  EXPECT_EQ(types.For(u"varchar", true, "T.a"), "string");  // no nullable form: the type
  EXPECT_EQ(types.For(u"bit", true, "T.a"), "bool");
  try {
    types.For(u"jsonb", false, "Orders.Data");
    // Reached when For returns normally; without it a missing exception would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const LanguageTypesError& error) {
    EXPECT_STREQ(error.what(),
                 "t.json: no type for \"jsonb\" (the field Orders.Data); add an "
                 "entry for it, or a \"*\" entry for every type without one");
  }
  LanguageTypes with_default = LanguageTypes::Parse(R"({"int": "long", "*": "object"})", "t.json");
  EXPECT_EQ(with_default.For(u"jsonb", true, "T.a"), "object");
  // An entry of its own wins over "*", so Int gives long and not object.
  EXPECT_EQ(with_default.For(u"Int", true, "T.a"), "long");
}

struct BadCase {
  const char* json;
  const char* message;
};

// Each case breaks one rule, and the whole message is compared, so a change of wording in the
// parser has to be repeated here. The last case shows that two spellings of one name count as
// duplicates instead of the later one winning.
TEST(LanguageTypes, RefuseMalformedFilesNamingTheEntry) {
  const BadCase cases[] = {
      {"[1]",
       "t.json: the types must be a JSON object from type names to types, such as "
       "{\"int\": \"int32\"}"},
      {"{\"int\": 3}",
       "t.json: the type of \"int\" must be a text or {\"type\": ..., "
       "\"nullable\": ...}, not 3"},
      {"{\"int\": {\"nullable\": \"x\"}}", "t.json: the type of \"int\" has no \"type\""},
      {"{\"int\": {\"type\": \"a\", \"null\": \"b\"}}",
       "t.json: the type of \"int\": unknown key \"null\"; an entry has \"type\" and "
       "\"nullable\""},
      {"{\"int\": {\"type\": 1}}", "t.json: the type of \"int\": \"type\" must be a text, not 1"},
      {"{\"int\": \"a\", \"INT\": \"b\"}",
       "t.json: the type \"int\" has two entries (type names ignore letter case)"},
  };
  for (const BadCase& c : cases) {
    // Adds the JSON text to a failure's output, since all cases share the same assertions.
    SCOPED_TRACE(c.json);
    try {
      LanguageTypes::Parse(c.json, "t.json");
      ADD_FAILURE() << "no error";
    } catch (const LanguageTypesError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // For text that is not JSON at all, the exception type is checked and the wording is left open.
  EXPECT_THROW(LanguageTypes::Parse("{", "t.json"), LanguageTypesError);
}

}  // namespace
}  // namespace wendro::mustache
