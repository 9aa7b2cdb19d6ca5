/*
 * Checks that a JSON type map rewrites the field types of a schema and that malformed maps are
 * refused with a precise message. The first two tests build a Schema by hand, pass the parsed map
 * to ApplyTypeMap and read the changed fields back through the objects they added. The last test
 * needs no schema: it feeds ParseTypeMap bad texts and compares the SourceError messages, most of
 * which begin with file, line and column.
 */
#include "sources/type_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wendro::sources {
namespace {

using ::testing::HasSubstr;

// Makes a field as a schema reader would leave it. The tests mostly start from constant 131 and
// size 19, which differ from the table's values for the mapped types, so a changed or kept value
// shows.
std::shared_ptr<CField> Field(const char16_t* name, const char16_t* type, int16_t ado,
                              int32_t size) {
  auto field = CField::create();
  field->Name(name);
  field->StringType(type);
  field->ADOConstantValue(ado);
  field->DefinedSize(size);
  return field;
}

// Covers the ways a constant is settled: "jsonb" takes the explicit 7 although its new type "text"
// has 201 in the table, "date" takes 135 from its new type "datetime", and "varchar" keeps its
// type and changes only the constant. The key "JSONB" and the field type "Date" show that matching
// ignores case.
TEST(TypeMapTest, MapsTheTypesOfTablesViewsAndProcedures) {
  Schema schema;
  auto table = CTable::create();
  table->Fields()->Add(Field(u"extra", u"jsonb", 131, 19));
  table->Fields()->Add(Field(u"shipped", u"Date", 131, 19));
  table->Fields()->Add(Field(u"name", u"varchar", 200, 50));
  schema.tables.push_back(table);
  auto view = CView::create();
  view->Fields()->Add(Field(u"born", u"date", 131, 19));
  schema.views.push_back(view);
  auto procedure = CProc::create();
  procedure->Fields()->Add(Field(u"payload", u"jsonb", 131, 19));
  schema.procedures.push_back(procedure);

  ApplyTypeMap(ParseTypeMap(R"({"JSONB": {"StringType": "text", "ADOConstantValue": 7},
                                "date": {"StringType": "datetime"},
                                "varchar": {"ADOConstantValue": 202}})",
                            "map.json"),
               schema);

  const CFields& fields = *table->Fields();
  EXPECT_EQ(fields.Item(1)->StringType(), u"text");
  EXPECT_EQ(fields.Item(1)->ADOConstantValue(), 7);
  EXPECT_EQ(fields.Item(2)->StringType(), u"datetime");
  EXPECT_EQ(fields.Item(2)->ADOConstantValue(), 135);  // the new type's constant
  EXPECT_EQ(fields.Item(2)->DefinedSize(), 19);        // sizes stay as read
  EXPECT_EQ(fields.Item(3)->StringType(), u"varchar");
  EXPECT_EQ(fields.Item(3)->ADOConstantValue(), 202);
  EXPECT_EQ(view->Fields()->Item(1)->StringType(), u"datetime");
  EXPECT_EQ(procedure->Fields()->Item(1)->StringType(), u"text");
}

// "geometry" has no entry in the type table, so there is no constant to take over and the 131
// already on the field must survive.
TEST(TypeMapTest, ANewTypeOutsideTheTableKeepsTheSourcesConstant) {
  Schema schema;
  auto table = CTable::create();
  table->Fields()->Add(Field(u"where", u"point", 131, 19));
  schema.tables.push_back(table);
  ApplyTypeMap(ParseTypeMap(R"({"point": {"StringType": "geometry"}})", "map.json"), schema);
  EXPECT_EQ(table->Fields()->Item(1)->StringType(), u"geometry");
  EXPECT_EQ(table->Fields()->Item(1)->ADOConstantValue(), 131);
}

TEST(TypeMapTest, RejectsAnythingButAMapOfTheTwoKeys) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Columns count from 1 and point at the offending token: in the row with "jsonb" and "JSONB" the
  // second key's opening quote is character 15. Input that ends too early is reported one past its
  // last character, hence column 11 for a text of 10.
  const Case cases[] = {
      {R"(["jsonb"])", "map.json:1:1: the type map must be a JSON object"},
      {R"({"jsonb": "text"})", "the mapping of \"jsonb\" must be an object"},
      {R"({"jsonb": {"Stringtype": "text"}})", "unknown key \"Stringtype\""},
      {R"({"jsonb": {"DefinedSize": 4}})", "unknown key \"DefinedSize\""},
      {R"({"jsonb": {"StringType": 5}})", "\"StringType\" must be a text, not 5"},
      {R"({"jsonb": {"ADOConstantValue": 40000}})", "from -32768 to 32767, not 40000"},
      {R"({"jsonb": {"ADOConstantValue": 2.5}})", "not 2.5"},
      {R"({"jsonb": {}, "JSONB": {}})", "map.json:1:15: the type \"JSONB\" is mapped twice"},
      {R"({"jsonb": {}, "jsonb": {}})", "map.json:1:15: the key \"jsonb\" is given twice"},
      {R"({"date": {"StringType": "a", "StringType": "b"}})",
       "the key \"StringType\" is given twice"},
      {R"({"jsonb": )", "map.json:1:11: invalid JSON: syntax error"},
      {"{\"jsonb\":1e400}",
       "map.json:1:10: \"jsonb\": the number 1e400 is beyond the range of a double"},
      {R"({"x": {"ADOConstantValue": 1e400}})",
       "map.json:1:28: x: \"ADOConstantValue\": the number 1e400"},
  };
  // Each bracket opens one level, so the error must come at the 65th character, long before the
  // end of the text.
  const std::string deep(100000, '[');
  try {
    ParseTypeMap(deep, "map.json");
    ADD_FAILURE() << "a deep array was accepted";
  } catch (const SourceError& error) {
    EXPECT_THAT(error.what(), HasSubstr("map.json:1:65: the JSON nests deeper than 64 levels"));
  }
  for (const Case& c : cases) {
    // A wrongly accepted text is recorded without leaving the loop, so one run reports each
    // failing row.
    try {
      ParseTypeMap(c.json, "map.json");
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const SourceError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.json;
    }
  }
}

}  // namespace
}  // namespace wendro::sources
