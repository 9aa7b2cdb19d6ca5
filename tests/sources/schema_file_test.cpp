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
      R"({"Tables": [{"Fields": [{"IsNull": false, "IsPK": false}, {"IsPK": true}]}]})", "s.json");
  EXPECT_FALSE((*s.tables[0]->Fields()->At(1))->IsNull());
  EXPECT_FALSE((*s.tables[0]->Fields()->At(2))->IsNull());
  EXPECT_FALSE(s.server);
}

TEST(SchemaFile, BadContentNamesPlaceObjectKeyAndValue) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"{\n  \"Tables\": [,]\n}", "s.json:2:14: invalid JSON: syntax error"},
      {R"({"Tabels": []})", "s.json:1:2: the schema: \"Tabels\": is not a known key"},
      {R"([])", "s.json:1:1: the schema must be a JSON object"},
      {R"({"TabWidth": 40000})",
       "s.json:1:14: the schema: \"TabWidth\": 40000 is out of range (-32768 to 32767)"},
      {R"({"TabWidth": 3.5})", "\"TabWidth\": 3.5 is not a whole number"},
      {R"({"TypeDataBase": 4})", "\"TypeDataBase\": 4 is out of range (0 to 3)"},
      {R"({"Server": 1})", "\"Server\": 1 is not a string"},
      {R"({"Tables": {}})", "\"Tables\": {} is not an array"},
      {R"({"Views": {"a": {"Name": "x"}}})",
       "\"Views\": {\"a\": {\"Name\": \"x\"}} is not an array"},
      {R"({"Tables": [{"Name": "A"}, 7]})",
       "s.json:1:28: Tables entries must be a JSON object, not 7"},
      {R"({"Tables": [{"Name": "Orders", "Fields": [{"Name": "Id", "Precision": 99999}]}]})",
       "s.json:1:71: Tables[1] Orders: Fields[1] Id: \"Precision\": 99999 is out of range"},
      {R"({"Tables": [{"Fields": [{"DefinedSize": 4294967296}]}]})",
       "\"DefinedSize\": 4294967296 is out of range (-2147483648 to 2147483647)"},
      {R"({"Tables": [{"Fields": [{"ADOConstantValue": 18446744073709551615}]}]})",
       "\"ADOConstantValue\": 18446744073709551615 is out of range"},
      {R"({"Tables": [{"Fields": [{"Precision": 99999999999999999999999}]}]})",
       "\"Precision\": 99999999999999999999999 is out of range"},
      {R"({"Tables": [{"Fields": [{"IsPK": 1}]}]})", "\"IsPK\": 1 is not true or false"},
      {R"({"Tables": [{"Fields": [{"TypeParam": 7}]}]})", "\"TypeParam\": 7 is out of range"},
      {R"({"Tables": [{"Fields": [{"TypeParam": "Sideways"}]}]})",
       "\"TypeParam\": \"Sideways\" is not a parameter direction"},
      {R"({"Views": [{"TypeTable": "TABLE"}]})",
       "s.json:1:13: Views[1]: \"TypeTable\": is not a known key"},
      // A number beyond the double range, at its place and under its key.
      {R"({"Tables": [{"Fields": [{"Precision": 1e400}]}]})",
       "s.json:1:39: Tables[1].Fields[1]: \"Precision\": the number 1e400 is beyond the range of a "
       "double"},
      {"{\"TabWidth\":\n -1e400}", "s.json:2:2: \"TabWidth\": the number -1e400 is beyond"},
      // A key given twice is an error, not "the last one wins".
      {R"({"Tables": [], "Tables": [{"Name": "B"}]})",
       "s.json:1:16: the key \"Tables\" is given twice in one object (first at s.json:1:2)"},
      {R"({"Tables": [{"Fields": [{}, {"Name": "A", "Name": "B"}]}]})",
       "s.json:1:43: Tables[1].Fields[2]: the key \"Name\" is given twice"},
      {R"({"Tables": [{"Name": "A", "Name": "B"}]})",
       "s.json:1:27: Tables[1]: the key \"Name\" is given twice"},
      // Names are shown with their control characters escaped, a NUL too.
      {R"({"Tables": [{"Name": "a\u0000b\u001b[2J", "Size": 1}]})",
       "Tables[1] a\\0b\\x1b[2J: \"Size\": is not a known key"},
      {R"({"Views": [{"Name": "V", "ForeignKeys": []}]})",
       "Views[1] V: \"ForeignKeys\": is not a known key"},
      {R"({"Tables": [{"ReturnType": "int"}]})", "Tables[1]: \"ReturnType\": is not a known key"},
      {R"({"Tables": [{"Fields": [{"EnumValues": "a,b"}]}]})",
       "\"EnumValues\": \"a,b\" is not an array of strings"},
      {R"({"Tables": [{"Fields": [{"EnumValues": ["a", 2]}]}]})",
       "\"EnumValues\": 2 is not a string (in an array of strings)"},
      {R"({"Tables": [{"Fields": [{"IsComputed": "yes"}]}]})",
       "\"IsComputed\": \"yes\" is not true or false"},
      {R"({"Tables": [{"Name": "T", "ForeignKeys": [{"Name": "fk", "Column": ["a"]}]}]})",
       "Tables[1] T: ForeignKeys[1] fk: \"Column\": is not a known key"},
      {R"({"Tables": [{"Name": "T", "Indexes": [3]}]})",
       "Tables[1] T: Indexes[1] must be a JSON object, not 3"},
      {R"({"Tables": [{"Checks": {}}]})", "\"Checks\": {} is not an array"},
  };
  for (const auto& c : cases) {
    std::string error = ErrorOf(c.json);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n  gave: " << error;
  }
}

// Hostile sizes: nesting is bounded before anything deep is built, and a
// message holds an excerpt of a value, never the value.
TEST(SchemaFile, DeepNestingAndHugeValuesGiveShortMessages) {
  const std::string deep_array(100000, '[');
  const std::string deep_in_key = R"({"Tables": )" + std::string(100000, '[');
  const std::string huge_value = R"({"Server": [")" + std::string(1000000, 'x') + R"("]})";
  const struct {
    const std::string& json;
    const char* message;
  } cases[] = {
      {deep_array, "s.json:1:65: the JSON nests deeper than 64 levels"},
      {deep_in_key, "s.json:1:75: the JSON nests deeper than 64 levels"},
      {huge_value,
       "s.json:1:12: the schema: \"Server\": [\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... is not a "
       "string"},
  };
  for (const auto& c : cases) {
    std::string error = ErrorOf(c.json);
    EXPECT_EQ(error.find(c.message), 0u) << error.substr(0, 200);
    EXPECT_LT(error.size(), 200u);
  }
  std::string nested_ok = R"({"Server": )" + std::string(62, '[') + std::string(62, ']') + "}";
  EXPECT_NE(ErrorOf(nested_ok).find("is not a string"), std::string::npos);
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

// Every member of the model read, written and read back; the new members
// are written only where they say something.
TEST(SchemaFile, ModelMembersRoundTrip) {
  const char* json = R"j({"Tables": [{"Name": "orders", "Comment": "what was sold",
      "Fields": [{"Name": "customer_id", "NativeType": "integer", "DefaultValue": "0",
                  "Comment": "who", "IsUnique": true, "ForeignKey": "fk_customer",
                  "ForeignOwner": "shop", "ForeignTable": "customers", "ForeignField": "id"},
                 {"Name": "total", "IsComputed": true, "IsArray": true, "EnumValues": ["a,b", "c"]}],
      "ForeignKeys": [{"Name": "fk_customer", "Owner": "shop", "Table": "orders", "Columns": ["customer_id"],
                       "ReferencedOwner": "shop", "ReferencedTable": "customers", "ReferencedColumns": ["id"],
                       "DeleteRule": "CASCADE", "UpdateRule": "NO ACTION"}],
      "ReferencedBy": [{"Name": "fk_order", "Table": "lines", "Columns": ["order_id", "shop"]}],
      "Indexes": [{"Name": "orders_pkey", "IsUnique": true, "IsPrimary": true, "Columns": ["id"]}],
      "Checks": [{"Name": "positive", "Expression": "(total > 0)"}]}],
    "Views": [{"Name": "v", "Comment": "a view"}],
    "Procedures": [{"Name": "f", "ReturnType": "numeric(10,2)"}]})j";
  Schema s = ParseSchemaFile(json, "s.json");
  const CTable& orders = *s.tables.at(0);
  EXPECT_EQ(orders.Comment(), u"what was sold");
  const CField& customer = **orders.Fields()->At(1);
  EXPECT_EQ(customer.NativeType(), u"integer");
  EXPECT_TRUE(customer.IsUnique());
  EXPECT_EQ(customer.ForeignField(), u"id");
  const CField& total = **orders.Fields()->At(2);
  EXPECT_TRUE(total.IsComputed());
  EXPECT_EQ(total.EnumValues(), (std::vector<Text>{u"a,b", u"c"}));
  EXPECT_EQ(orders.ForeignKeys().at(0)->DeleteRule(), u"CASCADE");
  EXPECT_EQ(orders.ReferencedBy().at(0)->Columns().at(1), u"shop");
  EXPECT_TRUE(orders.Indexes().at(0)->IsPrimary());
  EXPECT_EQ(orders.Checks().at(0)->Expression(), u"(total > 0)");
  EXPECT_EQ(s.views.at(0)->Comment(), u"a view");
  EXPECT_EQ(s.procedures.at(0)->ReturnType(), u"numeric(10,2)");

  std::string once = FormatSchemaFile(s);
  EXPECT_EQ(FormatSchemaFile(ParseSchemaFile(once, "again.json")), once);
  EXPECT_EQ(once.find("\"IsComputed\": false"), std::string::npos) << once;
  EXPECT_EQ(once.find("\"ReturnType\": \"\""), std::string::npos) << once;
  EXPECT_LT(once.find("\"TypeParam\""), once.find("\"NativeType\""));
}

// A file of the shape before the model members is written back as it was:
// no key of them appears.
TEST(SchemaFile, OldShapeWritesNoNewKey) {
  std::string text = FormatSchemaFile(ParseSchemaFile(
      R"({"Tables": [{"Name": "T", "Fields": [{"Name": "Id", "IsPK": true}]}],
          "Views": [{"Name": "V"}], "Procedures": [{"Name": "P"}]})",
      "s.json"));
  for (const char* key :
       {"NativeType", "DefaultValue", "Comment", "IsComputed", "IsUnique", "IsArray", "EnumValues",
        "Foreign", "ReferencedBy", "Indexes", "Checks", "ReturnType"}) {
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace wendro::sources
