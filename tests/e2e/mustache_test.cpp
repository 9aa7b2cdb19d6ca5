// Mustache templates through the command: chosen by the template's name,
// and served by everything the command does for the classic language
// (--out and its extension, unchanged files, --check, preserved regions,
// --jobs, messages and exit statuses), plus --types and --print-data.
#include <cstdlib>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

// Every test starts from the same schema and Go template in its own fixture object. A test that
// rewrites either file therefore changes it only for its own later runs.
class Mustache : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The expected texts below depend on this shape. Customers has two fields and Orders one, so
    // separators are tried with and without a following field. Email is the only field with a
    // size, the only nullable one and the only varchar, which makes it the field named when a
    // types table has no varchar entry.
    Write("s.json", R"({"DataBase": "shop", "Tables": [
      {"Name": "Customers", "Fields": [{"Name": "Id", "StringType": "int", "IsPK": true},
                                       {"Name": "Email", "StringType": "varchar",
                                        "DefinedSize": 50, "IsNull": true}]},
      {"Name": "Orders", "Fields": [{"Name": "Id", "StringType": "int", "IsPK": true}]}]})");
    // The section tags stand on lines of their own, and such lines leave nothing in the output, so
    // the fields follow each other without blank lines. The part of the name before .mustache
    // gives the written files their .go extension.
    Write("model.go.mustache",
          "// {{database}}\n"
          "type {{#pascal}}{{name}}{{/pascal}} struct {\n"
          "{{#fields}}\n"
          "\t{{name}} {{declaration}}\n"
          "{{/fields}}\n"
          "\t// wendro:keep methods\n"
          "\t// wendro:end methods\n"
          "}\n");
  }
  // Without --out or --into in `more`, the rendered text goes to standard output and is found in
  // the outcome's `out`.
  Outcome Generate(const std::string& templ, std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"generate", "--template", templ, "--schema", "s.json"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
};

TEST_F(Mustache, OutWritesAFilePerObjectWithTheTemplatesInnerExtension) {
  Outcome o = Generate("model.go.mustache", {"--out", "out"});
  ASSERT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.err, "2 added, 0 changed, 0 unchanged\n");
  EXPECT_EQ(FilesIn("out"), (std::vector<std::string>{"Customers.go", "Orders.go"}));
  // The declaration joins type and size: Email, a varchar with DefinedSize 50, gives varchar(50),
  // while Id has no size and stays int.
  EXPECT_EQ(Read("out/Customers.go"),
            "// shop\ntype Customers struct {\n\tId int\n\tEmail varchar(50)\n"
            "\t// wendro:keep methods\n\t// wendro:end methods\n}\n");

  // Code written by hand in a preserved region survives the next run.
  std::string edited = Read("out/Orders.go");
  // The search text includes the tab before the end marker, so the new line lands between the two
  // markers and the end marker keeps its indentation.
  edited.insert(edited.find("\t// wendro:end"), "\tfunc (o Orders) Total() int { return 0 }\n");
  Write("out/Orders.go", edited);
  o = Generate("model.go.mustache", {"--out", "out"});
  // The comparison is made after the kept region is put into the new text, so a hand edit inside
  // the markers counts as unchanged.
  EXPECT_EQ(o.err, "0 added, 0 changed, 2 unchanged\n") << Describe(o);
  EXPECT_EQ(Read("out/Orders.go"), edited);

  // --check: a changed template gives a diff and status 1, and writes nothing.
  Write("model.go.mustache",
        "package shop // {{name}}\n// wendro:keep methods\n// wendro:end methods\n");
  o = Generate("model.go.mustache", {"--out", "out", "--check"});
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_NE(o.out.find("+package shop // Customers\n"), std::string::npos) << o.out;
  // The space after the line break marks a context line of the diff, so the method is neither
  // removed nor added. The new template's markers have lost their tab, yet the region is still
  // matched, by its name.
  EXPECT_NE(o.out.find("\n \tfunc (o Orders) Total() int { return 0 }\n"), std::string::npos)
      << o.out;  // kept by the preserved region
  EXPECT_EQ(Read("out/Orders.go"), edited);
}

TEST_F(Mustache, IntoRendersOnceOverTheWholeSchema) {
  // Inside the fields section {{name}} is the field's name, not the object's. The inverted section
  // writes a comma after every field but the last: Id gives "Id,", Email gives "Email", and
  // Orders' single field gets none.
  Write("all.txt.mustache",
        "{{database}}:{{#objects}} {{name}}({{#fields}}{{name}}{{^last}},{{/last}}{{/fields}})"
        "{{/objects}}\n");
  Outcome o = Generate("all.txt.mustache", {"--into", "all.txt"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(Read("all.txt"), "shop: Customers(Id,Email) Orders(Id)\n");
  EXPECT_EQ(o.err, "1 added, 0 changed, 0 unchanged\n");
  // The file just written already holds what this run would produce, so --check finds nothing to
  // change.
  EXPECT_EQ(Generate("all.txt.mustache", {"--into", "all.txt", "--check"}).status, 0);

  // A classic header still runs before it.
  Write("head.wdt", "write \"// head\n\";");
  o = Generate("all.txt.mustache", {"--into", "all.txt", "--header", "head.wdt"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(Read("all.txt"), "// head\nshop: Customers(Id,Email) Orders(Id)\n");
}

// A project file gives a job's types as a table of its own.
TEST_F(Mustache, AProjectFileJobTakesItsTypesAsATable) {
  Write("t.mustache", "{{#objects}}{{#fields}}{{name}} {{langType}};{{/fields}}{{/objects}}");
  // The key INT serves the schema's int, so type names match whatever their case. Email is
  // nullable and takes the "nullable" text, *string.
  Write("wendro.toml",
        "schema = \"s.json\"\n\n"
        "[[job]]\n"
        "template = \"t.mustache\"\n"
        "into = \"types.txt\"\n"
        "types = { INT = \"int32\", varchar = { type = \"string\", nullable = \"*string\" } }\n");
  // Neither a template nor a schema is given here; both come from wendro.toml.
  Outcome o = Run({"generate", "--quiet"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(Read("types.txt"), "Id int32;Email *string;Id int32;");

  Write("wendro.toml",
        "schema = \"s.json\"\n\n"
        "[[job]]\n"
        "template = \"t.mustache\"\n"
        "into = \"types.txt\"\n"
        "types = { INT = \"int32\" }\n");
  o = Run({"generate", "--quiet"});
  EXPECT_EQ(o.status, 2) << Describe(o);
  EXPECT_NE(o.err.find("wendro.toml:3: types: no type for \"varchar\" (the field Customers.Email)"),
            std::string::npos)
      << o.err;
}

TEST_F(Mustache, StandardOutputAndJobsGiveTheSameBytes) {
  Write("names.mustache", "{{name}}:{{#fields}}{{name}}{{^last}},{{/last}}{{/fields}};");
  Outcome one = Generate("names.mustache", {"--jobs", "1"});
  Outcome many = Generate("names.mustache", {"--jobs", "4"});
  EXPECT_EQ(one.status, 0) << Describe(one);
  EXPECT_EQ(one.out, "Customers:Id,Email;Orders:Id;");
  // With four jobs the objects must still come out in schema order, with nothing added between
  // them.
  EXPECT_EQ(many.out, one.out);
}

TEST_F(Mustache, ATemplateErrorIsAMessageAtItsPlaceWithStatus1) {
  Write("bad.mustache", "ok\n  {{#fields}}{{name}}\n");
  Outcome o = Generate("bad.mustache", {"--out", "out", "--messages", "m.jsonl"});
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_EQ(o.err,
            "bad.mustache:2:3: the section \"fields\" is never closed; end it with "
            "{{/fields}}\n");
  EXPECT_EQ(Read("m.jsonl"),
            "{\"file\":\"bad.mustache\",\"line\":2,\"column\":3,\"position\":6,\"caption\":"
            "\"Wendro\",\"icon\":\"critical\",\"text\":\"the section \\\"fields\\\" is never "
            "closed; end it with {{/fields}}\"}\n");
  EXPECT_FALSE(Exists("out/Customers.txt"));

  // A schema error is still found first: bad input is status 2.
  EXPECT_EQ(Run({"generate", "--template", "bad.mustache", "--schema", "none.json"}).status, 2);
}

struct InputCase {
  // Added after the arguments all cases share. The second element must exist, since the loop uses
  // it to label failures.
  std::vector<std::string> args;
  std::string error;  // what standard error holds
};

TEST_F(Mustache, BadInputIsStatus2AndWritesNothing) {
  Write("part.mustache", "{{> nothere}}");
  Write("types.json", R"({"INT": "int32"})");
  Write("t.mustache", "{{#fields}}{{langType}}{{/fields}}");
  Write("t.wdt", "write 1;");
  // Each text is compared only as the start of standard error, so a case can stop before the part
  // that varies, such as a path or a system message.
  const InputCase cases[] = {
      {{"--template", "part.mustache"},
       "wendro: error: part.mustache: the partial \"nothere\" is missing: there is no file "},
      {{"--template", "t.mustache", "--types", "types.json"},
       "wendro: error: types.json: no type for \"varchar\" (the field Customers.Email); add an "
       "entry for it, or a \"*\" entry for every type without one\n"},
      {{"--template", "t.wdt", "--types", "types.json"},
       "wendro: error: --types is for Mustache templates: give a --template whose name ends in "
       ".mustache\n"},
      {{"--template", "t.mustache", "--types", "missing.json"}, "wendro: error: "},
  };
  for (const InputCase& c : cases) {
    std::vector<std::string> args = {"generate", "--schema", "s.json", "--out", "out"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome o = Run(args);
    SCOPED_TRACE(c.args[1]);
    EXPECT_EQ(o.status, 2) << Describe(o);
    EXPECT_EQ(o.err.substr(0, c.error.size()), c.error);
    // All cases share one folder, so an "out" left by one would fail those after it as well.
    EXPECT_FALSE(Exists("out"));
  }
}

TEST_F(Mustache, TypesGiveEachFieldItsLanguageType) {
  Write("types.json", R"({"INT": "int32", "varchar": {"type": "string", "nullable": "*string"}})");
  Write("t.mustache", "{{#fields}}{{name}} {{langType}};{{/fields}}");
  Outcome o = Generate("t.mustache", {"--types", "types.json", "--table", "Customers"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.out, "Id int32;Email *string;");
}

// The data a template sees, from a real database, against the JSON schema
// that docs/mustache.md publishes.
TEST_F(Mustache, PrintedDataFollowsTheDocumentedSchema) {
  std::string db = ShopDatabase();
  Write("t.mustache", "");
  // The "*" entry covers every type without its own, so the database's types need not be listed.
  Write("types.json", R"({"*": "object"})");
  Outcome o = Run(
      {"generate", "--template", "t.mustache", "--db", db, "--print-data", "--types", "types.json",
       "--table", "Order Lines", "--table", "Orders", "--table", "CustomerOrders"},
      WithEnv({{"SOURCE_DATE_EPOCH", "86400"}}));
  ASSERT_EQ(o.status, 0) << Describe(o);
  // SOURCE_DATE_EPOCH fixes the date the data holds: 86400 seconds is one day after 1970-01-01.
  EXPECT_NE(o.out.find("\"date\": \"1970-01-02\""), std::string::npos);
  EXPECT_NE(o.out.find("\"declaration\": \"decimal(18,2)\""), std::string::npos);
  Write("data.json", o.out);
  // The quotes keep paths with spaces whole, and both output streams go to check.log, which is
  // shown if the check fails.
  std::string command = "/usr/bin/python3 '" + std::string(WENDRO_SOURCE_DIR) +
                        "/tests/e2e/check_json_schema.py' '" + std::string(WENDRO_SOURCE_DIR) +
                        "/docs/mustache.md' '" + Path("data.json").string() + "' > '" +
                        Path("check.log").string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << Read("check.log");
}

}  // namespace
}  // namespace wendro::e2e
