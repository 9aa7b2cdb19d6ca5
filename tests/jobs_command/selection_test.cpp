// Choosing objects through the command, on PostgreSQL (two schemas with a
// table of one name, overloads) and on the sample SQLite database.
#include <gmock/gmock.h>

#include "e2e/fixture.h"
#include "jobs_command/forum_database.h"

namespace wendro::e2e {
namespace {

using ::testing::HasSubstr;

// Selects objects by options and reads the choice back from standard output. The fixture's
// template prints one token for each object, such as "public.users/2 ", so a single string shows
// which objects were chosen, in what order, and which of two equal names it was. Generate adds the
// options under test to a quiet run without --out. One table of cases holds selections that work
// and another holds refusals with their full messages.
class Selection : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The qualified name and the number of fields (a routine's parameters).
    Write("list.wdt",
          "write db.tbl.owner & \".\" & db.tbl.name & \"/\" & db.tbl.fieldscount & \" \";");
  }
  Outcome Generate(const std::string& db, std::vector<std::string> more) const {
    std::vector<std::string> args = {"generate", "--template", "list.wdt", "--db", db, "--quiet"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
};

// With no options only tables are taken. --table also finds routines without any --kind, as purge
// shows, and it keeps the order given: public.users comes before archive.users there, though the
// schema lists them the other way round.
TEST_F(Selection, ChoosesByKindPatternOwnerAndSignature) {
  const struct {
    std::vector<std::string> options;
    const char* out;
  } cases[] = {
      {{}, "archive.users/3 public.posts/3 public.users/2 "},
      {{"--kind", "view,procedure"},
       "public.user_posts/2 public.purge/1 public.search/1 public.search/2 "},
      {{"--kind", "all", "--include", "archive.*", "--include", "*post*"},
       "archive.users/3 public.posts/3 public.user_posts/2 "},
      {{"--kind", "all", "--exclude", "public.*"}, "archive.users/3 "},
      {{"--table", "public.users", "--table", "archive.users"}, "public.users/2 archive.users/3 "},
      {{"--table", "search(text, integer)"}, "public.search/2 "},
      {{"--table", "public.search(text)"}, "public.search/1 "},
      {{"--table", "purge"}, "public.purge/1 "},
  };
  const std::string& forum = ForumDatabase();
  for (const auto& c : cases) {
    Outcome o = Generate(forum, c.options);
    EXPECT_EQ(o.status, 0) << Describe(o);
    // The parameter count tells the overloads apart: search(text) prints /1 and search(text,
    // integer) prints /2. The options are added to a failure message because the loop shares one
    // expectation.
    EXPECT_EQ(o.out, c.out) << testing::PrintToString(c.options);
  }
}

// A selector that has no effect is an error, not an empty result. Each pattern must match by
// itself: Cust* finds Customers, but Invoices next to it is still refused. *Line misses "Order
// Lines" because a pattern has to cover the whole name, final s included.
TEST_F(Selection, SelectorsThatSelectNothingOrTooMuchAreBadInput) {
  const std::string shop = ShopDatabase();
  const struct {
    std::string db;
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {ForumDatabase(),
       {"--table", "users"},
       "wendro: error: --table users: 2 objects have that name; give one of them as --table "
       "takes it: archive.users, public.users\n"},
      {ForumDatabase(),
       {"--table", "search"},
       "wendro: error: --table search: 2 objects have that name; give one of them as --table "
       "takes it: public.search(text), public.search(text, integer)\n"},
      {ForumDatabase(),
       {"--table", "search(integer)"},
       "wendro: error: --table search(integer): no routine of that name takes (integer); its "
       "forms are public.search(text), public.search(text, integer)\n"},
      {shop,
       {"--kind", "procedure"},
       "wendro: error: --kind procedure: the schema has no procedure; leave it out of --kind\n"},
      {shop,
       {"--include", "Cust*", "--include", "Invoices"},
       "wendro: error: --include Invoices matches no table (the schema's table objects are "
       "Customers, Products, Orders, Order Lines)\n"},
      {shop,
       {"--exclude", "*Line"},
       "wendro: error: --exclude *Line leaves out nothing: no selected object is called so\n"},
      {shop,
       {"--kind", "views"},
       "wendro: error: --kind views: 'views' is not a kind; give table, view, procedure "
       "(separated by commas) or all\n"},
  };
  for (const auto& c : cases) {
    Outcome o = Generate(c.db, c.options);
    EXPECT_EQ(o.status, 2) << Describe(o);
    // Empty output shows that no object was generated before the refusal, even where another
    // selector of the same run was valid.
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.message);
  }
}

TEST_F(Selection, ViewsOfSQLite) {
  Outcome o = Generate(ShopDatabase(), {"--kind", "view"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  // The token starts with a dot because the owner is empty for SQLite, so nothing stands before
  // the separator.
  EXPECT_EQ(o.out, ".CustomerOrders/4 ");
}

}  // namespace
}  // namespace wendro::e2e
