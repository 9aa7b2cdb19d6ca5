// --name: paths from fields and case forms, subfolders, names that cannot
// be paths, collisions with a pattern that parts them; and the progress
// line counting finished objects.
#include <gmock/gmock.h>

#include <filesystem>

#include "e2e/fixture.h"
#include "jobs_command/forum_database.h"

namespace wendro::e2e {
namespace {

namespace fs = std::filesystem;

// Turns --name patterns into output paths and checks which files appear under out/ and what the
// command reports. The fixture's template writes just the object's name, so the contents matter
// little and the paths are what the tests compare. Generate runs the command into out/, and
// Written lists the resulting tree, subfolders included. Accepted patterns are tried on both
// databases, and the refused ones must fail before the folder exists.
class Naming : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    Write("t.wdt", "write db.tbl.name;");
  }
  Outcome Generate(const std::string& db, std::vector<std::string> more) const {
    std::vector<std::string> args = {"generate", "--template", "t.wdt", "--db", db, "--out", "out"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
  // Every generated file under out/, with its path from there (the
  // folder's own hidden files left out).
  std::vector<std::string> Written() const {
    std::vector<std::string> files;
    // The iterator throws when out/ does not exist, so Written is for use after a run that wrote
    // something.
    for (const auto& entry : fs::recursive_directory_iterator(Path("out"))) {
      if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
        files.push_back(fs::relative(entry.path(), Path("out")).string());
      }
    }
    // Directory iteration has no specified order. Sorting gives a list that can be compared
    // directly with an expected one.
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(Naming, FieldsAndFoldersOfEveryKind) {
  // {overload} is empty for the first routine of a name and a number for the next: the two search
  // procedures become Search.txt and Search2.txt, while purge, which has one form, stays
  // Purge.txt. {owner} keeps the two users tables apart.
  Outcome o = Generate(ForumDatabase(),
                       {"--kind", "all", "--name", "{owner}/{kind}/{name:pascal}{overload}"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.err, "7 added, 0 changed, 0 unchanged\n");
  // The expected list must be in byte order, as Written sorts it: "Search.txt" comes before
  // "Search2.txt" because the dot sorts below the digit 2.
  EXPECT_EQ(Written(),
            (std::vector<std::string>{"archive/table/Users.txt", "public/procedure/Purge.txt",
                                      "public/procedure/Search.txt", "public/procedure/Search2.txt",
                                      "public/table/Posts.txt", "public/table/Users.txt",
                                      "public/view/UserPosts.txt"}));
  EXPECT_EQ(Read("out/public/view/UserPosts.txt"), "user_posts");

  Outcome again = Generate(ForumDatabase(),
                           {"--kind", "all", "--name", "{owner}/{kind}/{name:pascal}{overload}"});
  EXPECT_EQ(again.err, "0 added, 0 changed, 7 unchanged\n");
}

TEST_F(Naming, CaseFormsOfAName) {
  // One pattern holds all six forms, so a single file name proves them together. The spaces and
  // the dot between the fields are literal text, upper and lower keep the space inside "Order
  // Lines", and .txt is still added after ".TABLE".
  Outcome o = Generate(ShopDatabase(), {"--table", "Order Lines", "--name",
                                        "{name:pascal} {name:camel} {name:snake} {name:kebab} "
                                        "{name:upper} {name:lower}.{kind:upper}"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(FilesIn("out"), std::vector<std::string>{
                                "OrderLines orderLines order_lines order-lines ORDER LINES order "
                                "lines.TABLE.txt"});
}

// The cases come in three groups: paths with a part that cannot be a file name, patterns that do
// not parse, and two objects landing on one path. A table in SQLite has no owner here, so
// {owner}/{name} begins with an empty part and gives "/Customers".
TEST_F(Naming, PathsThatCannotBeWrittenOrThatCollideAreRefused) {
  const std::string shop = ShopDatabase();
  const struct {
    std::string db;
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {shop,
       {"--name", "{owner}/{name}"},
       "--name {owner}/{name} gives \"/Customers\" for the table Customers, which cannot be a path "
       "in --out: its part \"\" cannot be a file name: it is empty; change the pattern, or leave "
       "the object out with --exclude"},
      {shop,
       {"--name", "../{name}"},
       "--name ../{name} gives \"../Customers\" for the table Customers, which cannot be a path in "
       "--out: its part \"..\" cannot be a file name: it names a folder; change the pattern, or "
       "leave the object out with --exclude"},
      {shop,
       {"--name", "{nmae}"},
       "--name {nmae}: {nmae} is not a field; the fields are {name}, {owner}, {kind} and "
       "{overload}"},
      {shop,
       {"--name", "{name:title}"},
       "--name {name:title}: 'title' in {name:title} is not a case form; give pascal, camel, "
       "snake, kebab, upper or lower"},
      {shop,
       {"--name", "{name"},
       "--name {name: a { is not closed; write fields as {name}, {owner}, {kind} and {overload}"},
      {shop,
       {"--name", "x", "--table", "Orders", "--table", "Products"},
       "the table Orders and the table Products would both be written to x.txt; leave one of "
       "them out with --exclude"},
      {ForumDatabase(),
       {"--table", "public.users", "--table", "archive.users"},
       "the table public.users and the table archive.users would both be written to users.txt; "
       "give a pattern that separates them, such as --name '{owner}/{name}'"},
      {ForumDatabase(),
       {"--kind", "procedure"},
       "the procedure public.search(text) and the procedure public.search(text, integer) would "
       "both be written to search.txt; give a pattern that separates them, such as --name "
       "'{name}{overload}'"},
  };
  for (const auto& c : cases) {
    // The database differs by case because only the forum has equal names under two owners and
    // overloaded routines, which the last two collisions need.
    Outcome o = Generate(c.db, c.options);
    EXPECT_EQ(o.status, 2) << Describe(o);
    EXPECT_EQ(o.err, std::string("wendro: error: ") + c.message + "\n");
    // The missing folder shows that the refusal came before any output was started, even for a
    // collision that takes two objects to notice.
    EXPECT_FALSE(Exists("out"));
  }
}

}  // namespace
}  // namespace wendro::e2e
