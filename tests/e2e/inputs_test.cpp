// Bad input of every kind: a clear message, status 2, nothing lost; and the
// schema command, whose output reads back as the same schema.
#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

using Inputs = CommandTest;

TEST_F(Inputs, BadInputIsStatusTwoWithAClearMessage) {
  std::string db = ShopDatabase();
  Write("t.wdt", "write db.tbl.name;");
  Write("notes.db", "not a database at all, only some words that fill more than a header would");
  Write("bad.json", "{\n  \"Tables\": [\n    {\"Name\": \"A\",}\n  ]\n}");
  Write("key.json", R"({"Tables": [{"Name": "A", "Colour": "red"}]})");
  Write("range.json",
        R"({"Tables": [{"Name": "A", "Fields": [{"Name": "F", "Precision": 70000}]}]})");
  Write("latin1.wdt", "write \"caf\xe9\";");
  Write("overflow.json", R"({"Tables": [{"Name": "T", "Fields": [{"DefinedSize": 1e400}]}]})");
  Write("deep.json", std::string(100000, '['));
  Write("twice.json", R"({"Tables": [{"Name": "A"}], "Tables": [{"Name": "B"}]})");
  Write("map-overflow.json", R"({"jsonb": 1e400})");
  Write("empty.json", "{}");
  Write("views.json", R"({"Views": [{"Name": "V"}]})");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--template", "missing.wdt", "--db", db}, "cannot read missing.wdt: No such file"},
      {{"--template", ".", "--db", db}, "cannot read .: it is a folder"},
      {{"--template", "t.wdt", "--schema", "missing.json"}, "cannot read missing.json"},
      {{"--template", "t.wdt", "--schema", "bad.json"},
       "bad.json:3:18: invalid JSON: syntax error while parsing object key"},
      {{"--template", "t.wdt", "--schema", "key.json"},
       "key.json:1:27: Tables[1] A: \"Colour\": is not a known key"},
      {{"--template", "t.wdt", "--schema", "range.json"},
       "range.json:1:65: Tables[1] A: Fields[1] F: \"Precision\": 70000 is out of range"},
      {{"--template", "t.wdt", "--schema", "overflow.json"},
       "overflow.json:1:54: Tables[1].Fields[1]: \"DefinedSize\": the number 1e400 is beyond"},
      {{"--template", "t.wdt", "--schema", "deep.json"}, "deep.json:1:65: the JSON nests deeper"},
      {{"--template", "t.wdt", "--schema", "twice.json"},
       "twice.json:1:29: the key \"Tables\" is given twice in one object (first at "
       "twice.json:1:2)"},
      {{"--template", "t.wdt", "--schema", "key.json", "--type-map", "map-overflow.json"},
       "map-overflow.json:1:11: \"jsonb\": the number 1e400 is beyond"},
      {{"--template", "t.wdt", "--schema", "key.json", "--type-map", "deep.json"},
       "deep.json:1:65: the JSON nests deeper"},
      {{"--template", "t.wdt", "--db", db, "--table", "Nope"},
       "--table Nope: no table, view or procedure has that name (the schema has Customers, "
       "Products, Orders, Order Lines, CustomerOrders)"},
      // a run that would select nothing must not pass for a clean one
      {{"--template", "t.wdt", "--schema", "empty.json", "--out", "o", "--check"},
       "nothing to generate: the schema has no table"},
      {{"--template", "t.wdt", "--schema", "views.json"},
       "nothing to generate: the schema has no table; choose others with --kind or --table"},
      {{"--template", "t.wdt", "--db", "notes.db"}, "(is it a SQLite database?)"},
      {{"--template", "t.wdt", "--db", "absent.db"},
       "cannot open the SQLite database absent.db: no such file"},
      {{"--template", "t.wdt", "--db", "oracle://user:secret@host/db"}, "--db names no kind"},
      {{"--template", "latin1.wdt", "--db", db}, "latin1.wdt: not valid UTF-8 at byte offset 10"},
      {{"--template", "t.wdt"}, "no schema to generate for: give --schema FILE or --db SOURCE"},
      {{"--template", "t.wdt", "--db", db, "--schema", "key.json"}, "not both"},
      {{"--template", "t.wdt", "--db", db, "--check"}, "--check needs --out DIR"},
      {{"--template", "-", "--schema", "-"}, "cannot both be read from standard input"},
      {{"--template", "t.wdt", "--db", db, "--locale", "xx_NOWHERE"}, "--locale xx_NOWHERE"},
      {{"--template", "t.wdt", "--db", db, "--messages", "no/such/folder/m.jsonl"},
       "--messages no/such/folder/m.jsonl: cannot open it for writing"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"generate"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << c.message << "\n" << Describe(o);
    EXPECT_TRUE(o.err.starts_with("wendro: error: ")) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.message << "\n" << o.err;
    EXPECT_EQ(o.err.find("secret"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
  EXPECT_FALSE(Exists("absent.db"));
}

TEST_F(Inputs, TemplateAndSchemaFromStandardInput) {
  Write("s.json", R"({"Tables": [{"Name": "A"}]})");
  Write("t.wdt", "write db.tbl.name;");
  EXPECT_EQ(Run({"generate", "--template", "-", "--schema", "s.json"},
                WithInput("\xEF\xBB\xBFwrite db.tbl.name;"))
                .out,
            "A");
  EXPECT_EQ(Run({"generate", "--template", "t.wdt", "--schema", "-"},
                WithInput(R"({"Tables": [{"Name": "B"}]})"))
                .out,
            "B");
}

// What `wendro schema` prints, read back with --schema, gives the same code
// as the database itself.
TEST_F(Inputs, SchemaOutputReadsBackAsTheSameSchema) {
  std::string db = ShopDatabase();
  Outcome schema = Run({"schema", "--db", db});
  ASSERT_EQ(schema.status, 0) << Describe(schema);
  Write("shop.json", schema.out);
  EXPECT_NE(schema.out.find("\"Name\": \"Order Lines\""), std::string::npos);
  EXPECT_NE(schema.out.find("\"DataBase\": \"shop\""), std::string::npos);

  Write("t.wdt",
        "var i;\nset i = 0;\nwrite db.name & \".\" & db.tbl.name & \"(\" & db.tbl.type & \")\";\n"
        "db.fld.first;\ndo until i = db.tbl.fieldscount;\n"
        "write \" \" & tbl.fld.name & \":\" & tbl.fld.type & \":\" & tbl.fld.adoconstantvalue & "
        "\":\" & tbl.fld.definedsize & \":\" & tbl.fld.precision & \":\" & tbl.fld.numericscale & "
        "\":\" & tbl.fld.ispk & \":\" & tbl.fld.isnull & \":\" & tbl.fld.isidentity;\n"
        "db.fld.next;\nset i = i + 1;\nloop\nwrite \"\n\";");
  std::vector<std::string> tables = {"--table", "Customers",     "--table", "Products",
                                     "--table", "Orders",        "--table", "Order Lines",
                                     "--table", "CustomerOrders"};
  std::vector<std::string> from_db = {"generate", "--template", "t.wdt", "--db", db};
  std::vector<std::string> from_file = {"generate", "--template", "t.wdt", "--schema", "shop.json"};
  from_db.insert(from_db.end(), tables.begin(), tables.end());
  from_file.insert(from_file.end(), tables.begin(), tables.end());
  Outcome a = Run(from_db);
  Outcome b = Run(from_file);
  EXPECT_EQ(a.status, 0) << Describe(a);
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("shop.Customers(TABLE) CustomerId:int:3:4:10:0:True:False:True"),
            std::string::npos)
      << a.out;
  EXPECT_NE(a.out.find(" Price:decimal:131:19:18:2:False:False:False"), std::string::npos);
  EXPECT_NE(a.out.find("shop.CustomerOrders(VIEW)"), std::string::npos);

  Outcome one = Run({"schema", "--db", db, "--table", "Orders"});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out.find("\"Name\": \"Customers\""), std::string::npos) << one.out;
  EXPECT_EQ(Run({"schema", "--db", db, "--table", "Nope"}).status, 2);
  EXPECT_EQ(Run({"schema"}).status, 2);
}

}  // namespace
}  // namespace wendro::e2e
