// --into: one file for every selected object, between a header and a
// footer; written whole or not at all, left alone when unchanged, checked
// with --check, its preserved regions kept.
#include <gmock/gmock.h>

#include "e2e/fixture.h"
#include "jobs_command/forum_database.h"

namespace wendro::e2e {
namespace {

using ::testing::HasSubstr;

// Runs the generate command with one item template over the shop tables and compares the single
// output file byte for byte. The fixture writes the item, header and footer templates into the
// test's folder, and Generate adds each test's options to a fixed command line. The tests go from
// a fresh file through an unchanged rerun, a check and a wider selection, then to a script error
// and to refused option pairs. The last test calls Run itself, because it reads another database
// and gives no footer.
class Into : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    db_ = ShopDatabase();
    Write("item.wdt", "write \"- \" & db.tbl.name & \" (\" & db.tbl.fieldscount & \")\n\";");
    // The header asks for the field count of a table although it belongs to none, which is why the
    // expected first line says "0 fields" while the item lines carry real counts.
    Write("head.wdt",
          "write \"# \" & db.name & \" by \" & cg.author & \", \" & db.tbl.fieldscount & \" "
          "fields\n\";");
    Write("foot.wdt", "write \"# wendro:keep notes\n# wendro:end notes\n\";");
  }
  // The extra options go after the fixed ones. With no --table among them, every table of the shop
  // database is selected.
  Outcome Generate(std::vector<std::string> more) const {
    std::vector<std::string> args = {"generate",   "--template", "item.wdt", "--db", db_,
                                     "--database", "shop",       "--author", "Ann",  "--header",
                                     "head.wdt",   "--footer",   "foot.wdt"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
  std::string db_;
};

TEST_F(Into, OneFileInSelectionOrderBetweenHeaderAndFooter) {
  // Orders is named before Customers, the reverse of their order in the schema, so the expected
  // text shows that the order of the --table options decides the order of the lines.
  Outcome o = Generate({"--into", "gen/list.md", "--table", "Orders", "--table", "Customers"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.err, "1 added, 0 changed, 0 unchanged\n");
  EXPECT_EQ(Read("gen/list.md"),
            "# shop by Ann, 0 fields\n- Orders (5)\n- Customers (7)\n"
            "# wendro:keep notes\n# wendro:end notes\n");

  // Hand-written notes stay; the same text again is no change.
  Write("gen/list.md",
        "# shop by Ann, 0 fields\n- Orders (5)\n- Customers (7)\n"
        "# wendro:keep notes\nmine\n# wendro:end notes\n");
  Outcome again = Generate({"--into", "gen/list.md", "--table", "Orders", "--table", "Customers"});
  EXPECT_EQ(again.err, "0 added, 0 changed, 1 unchanged\n") << Describe(again);

  // Dropping the --table options widens the selection to all four tables. The diff must therefore
  // add a Products line, the status becomes 1, and the read below shows that --check wrote
  // nothing.
  Outcome check = Generate({"--into", "gen/list.md", "--check", "--quiet"});
  EXPECT_EQ(check.status, 1) << Describe(check);
  EXPECT_THAT(check.out, HasSubstr("+- Products (5)\n"));
  EXPECT_THAT(Read("gen/list.md"), HasSubstr("mine\n"));

  Outcome all = Generate({"--into", "gen/list.md", "--quiet"});
  EXPECT_EQ(all.status, 0) << Describe(all);
  EXPECT_EQ(Read("gen/list.md"),
            "# shop by Ann, 0 fields\n- Customers (7)\n- Products (5)\n- Orders (5)\n"
            "- Order Lines (6)\n# wendro:keep notes\nmine\n# wendro:end notes\n");
}

TEST_F(Into, AFailedRunLeavesTheFileAsItWas) {
  Write("gen/list.md", "old\n");
  // Replaces the item template from SetUp. Customers and Products come before Orders in the
  // schema, so text for them has already been produced when the division fails, and none of it may
  // reach the file.
  Write("item.wdt",
        "if db.tbl.name = \"Orders\" then\nwrite 1 / 0;\nelse\nwrite db.tbl.name;\nendif");
  Outcome o = Generate({"--into", "gen/list.md"});
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_THAT(o.err, HasSubstr("item.wdt:2:1: Sintax Error, 'Division by zero'\n"));
  EXPECT_THAT(o.err, HasSubstr("0 added, 0 changed, 0 unchanged"));
  EXPECT_EQ(Read("gen/list.md"), "old\n");
}

TEST_F(Into, OptionsThatDoNotGoTogether) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"generate", "--template", "item.wdt", "--db", "shop.db", "--into", "a", "--out", "b"},
       "give --out DIR (a file per object) or --into FILE (one file), not both"},
      {{"generate", "--template", "item.wdt", "--db", "shop.db", "--header", "head.wdt"},
       "--header needs --into FILE"},
      {{"generate", "--template", "item.wdt", "--db", "shop.db", "--into", "a", "--name", "{name}"},
       "--name needs --out DIR; --into FILE names its file itself"},
      {{"generate", "--template", "item.wdt", "--db", "shop.db", "--into", "a", "--footer",
        "none.wdt"},
       "cannot read none.wdt: No such file or directory (the template)"},
  };
  // Run is called directly because Generate always passes --header and --footer, which would hide
  // the case where --header stands without --into.
  for (const auto& c : cases) {
    Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2) << Describe(o);
    EXPECT_EQ(o.err, std::string("wendro: error: ") + c.message + "\n");
  }
}

// The whole schema of the PostgreSQL forum in one file, views and routines
// too; the header reads the schema-level presets.
TEST_F(Into, EveryKindOfAPostgreSQLSchema) {
  Outcome o = Run({"generate", "--template", "item.wdt", "--db", ForumDatabase(), "--kind", "all",
                   "--header", "head.wdt", "--into", "forum.md", "--author", "Ann", "--quiet"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_THAT(Read("forum.md"),
              HasSubstr("- users (3)\n- posts (3)\n- users (2)\n- user_posts (2)\n- purge (1)\n"
                        "- search (1)\n- search (2)\n"));
  // Only the start of the line is compared, so the rest of the database name is left open.
  EXPECT_THAT(Read("forum.md"), ::testing::StartsWith("# jobs_forum_"));
}

}  // namespace
}  // namespace wendro::e2e
