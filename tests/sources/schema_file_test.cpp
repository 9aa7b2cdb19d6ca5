// The schema file: every key read, strictness with named faults, round trip.
#include <gtest/gtest.h>

#include "sources/schema_file.h"
#include "support/text_printing.h"

namespace wendro::sources {
namespace {

std::string ErrorOf(std::string_view json) {
  try {
    ParseSchemaFile(json, "s.json");
  } catch (const SourceError& e) {
    return e.what();
  }
  return "no error";
}

TEST(SchemaFile, ReadsEveryKey) {
  Schema s = ParseSchemaFile(R"j({
    "Server": "db01", "DataBase": "shop", "ConnectionString": "cs", "Author": "Ann",
    "Legal": "(c)", "Owner": "dbo", "TabWidth": 4, "TypeDataBase": 1,
    "Tables": [ { "Name": "Customers", "TypeTable": "TABLE", "Owner": "dbo",
      "CreateDate": "2001-07-03", "Fields": [
        { "Name": "Id", "StringType": "int", "ADOConstantValue": 3, "DefinedSize": 4,
          "Precision": 10, "NumericScale": 0, "IsPK": true, "IsNull": false,
          "IsIdentity": true, "IsParamProc": false, "TypeParam": 0 } ] } ],
    "Views": [ { "Name": "V", "TypeView": "VIEW", "Fields": [] } ],
    "Procedures": [ { "Name": "P", "TypeProcedure": "PROCEDURE",
      "Fields": [ { "Name": "@x", "IsParamProc": true, "TypeParam": "paramoutput" } ] } ]
  })j",
                             "s.json");
  EXPECT_EQ(s.server, u"db01");
  EXPECT_EQ(s.legal, u"(c)");
  EXPECT_EQ(s.tab_width, 4);
  EXPECT_EQ(s.type_database, enmDBType::MicrosoftAccess);
  ASSERT_EQ(s.tables.size(), 1u);
  EXPECT_EQ(s.tables[0]->CreateDate(), u"2001-07-03");
  const CField& id = **s.tables[0]->Fields()->At(1);
  EXPECT_EQ(id.StringType(), u"int");
  EXPECT_EQ(id.Precision(), 10);
  EXPECT_TRUE(id.IsIdentity());
  EXPECT_EQ(s.views.at(0)->TypeView(), u"VIEW");
  EXPECT_EQ((*s.procedures.at(0)->Fields()->At(1))->TypeParam(), enmTypeParam::ParamOutput);
}

// Set in declared order: IsPK's side effect on IsNull comes first, whatever
// the order of the keys.
TEST(SchemaFile, KeysAreSetInDeclaredOrder) {
  Schema s = ParseSchemaFile(
      R"({"Tables": [{"Fields": [{"IsNull": false, "IsPK": false}, {"IsPK": true}]}]})",
      "s.json");
  EXPECT_FALSE((*s.tables[0]->Fields()->At(1))->IsNull());
  EXPECT_FALSE((*s.tables[0]->Fields()->At(2))->IsNull());
  EXPECT_FALSE(s.server);
}

TEST(SchemaFile, BadContentNamesObjectKeyAndValue) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"{\n  \"Tables\": [,]\n}", "s.json:2:14: invalid JSON: syntax error"},
      {R"({"Tabels": []})", "s.json: the schema: \"Tabels\": is not a known key"},
      {R"([])", "s.json: the schema must be a JSON object"},
      {R"({"TabWidth": 40000})", "\"TabWidth\": 40000 is out of range (-32768 to 32767)"},
      {R"({"TabWidth": 3.5})", "\"TabWidth\": 3.5 is not a whole number"},
      {R"({"TypeDataBase": 4})", "\"TypeDataBase\": 4 is out of range (0 to 3)"},
      {R"({"Server": 1})", "\"Server\": 1 is not a string"},
      {R"({"Tables": {}})", "\"Tables\": {} is not an array"},
      {R"({"Views": {"a": {"Name": "x"}}})", "\"Views\": {\"a\":{\"Name\":\"x\"}} is not an array"},
      {R"({"Tables": [{"Name": "A"}, 7]})", "s.json: Tables entries must be a JSON object, not 7"},
      {R"({"Tables": [{"Name": "Orders", "Fields": [{"Name": "Id", "Precision": 99999}]}]})",
       "s.json: Tables[1] Orders: Fields[1] Id: \"Precision\": 99999 is out of range"},
      {R"({"Tables": [{"Fields": [{"DefinedSize": 4294967296}]}]})",
       "\"DefinedSize\": 4294967296 is out of range (-2147483648 to 2147483647)"},
      {R"({"Tables": [{"Fields": [{"ADOConstantValue": 18446744073709551615}]}]})",
       "\"ADOConstantValue\": 18446744073709551615 is out of range"},
      {R"({"Tables": [{"Fields": [{"IsPK": 1}]}]})", "\"IsPK\": 1 is not true or false"},
      {R"({"Tables": [{"Fields": [{"TypeParam": 7}]}]})", "\"TypeParam\": 7 is out of range"},
      {R"({"Tables": [{"Fields": [{"TypeParam": "Sideways"}]}]})",
       "\"TypeParam\": \"Sideways\" is not a parameter direction"},
      {R"({"Views": [{"TypeTable": "TABLE"}]})", "Views[1]: \"TypeTable\": is not a known key"},
  };
  for (const auto& c : cases) {
    std::string error = ErrorOf(c.json);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n  gave: " << error;
  }
}

TEST(SchemaFile, FormattedSchemaReadsBackAsTheSameObjects) {
  Schema s = ParseSchemaFile(
      R"({"DataBase": "shop", "TypeDataBase": 2, "Tables": [{"Name": "Müller", "TypeTable": "TABLE",
      "Fields": [{"Name": "Id", "StringType": "int", "IsPK": true, "TypeParam": 3},
                 {"Name": "Note", "IsNull": true, "DefinedSize": -1}]}],
      "Procedures": [{"Name": "P", "Fields": [{"Name": "@a", "IsParamProc": true}]}]})",
      "s.json");
  std::string once = FormatSchemaFile(s);
  std::string twice = FormatSchemaFile(ParseSchemaFile(once, "again.json"));
  EXPECT_EQ(once, twice);
  EXPECT_EQ(once.back(), '\n');
  EXPECT_NE(once.find("\"Name\": \"Müller\""), std::string::npos);
  EXPECT_EQ(once.find("Server"), std::string::npos);
  EXPECT_LT(once.find("\"IsPK\""), once.find("\"IsNull\""));
}

}  // namespace
}  // namespace wendro::sources
