// The wendro command against the tests' MariaDB server: the sample
// templates give the same code from the MariaDB copy of the shop as from
// the SQLite shop where the types read alike, a printed schema reads back
// to the same code, and a server that cannot be read is exit 2 with nothing
// written and no password shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "database_command/command_checks.h"
#include "support/command_run.h"
#include "support/cutting_proxy.h"
#include "support/mariadb_server.h"
#include "support/temp_folder.h"

namespace wendro {
namespace {

using database_command::Wendro;
using test_support::CommandResult;
using test_support::TestMariaDBServer;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kFiles = WENDRO_TEST_FILES;
const std::string kFieldsTemplate = kFiles + "/fields.wdt";

// The shop's SQLite script with the types that MariaDB lacks written as the
// ones its copy of the shop uses (tests/servers/sample_mariadb.sql), so that
// each column's type reads alike from both.
std::string ShopInMariaDBTypes() {
  std::string sql = testing::ReadFileBytes(std::string(WENDRO_EXAMPLES) + "/shop.sql").value();
  const std::pair<const char*, const char*> kTypes[] = {
      {R"(\buniqueidentifier\b)", "char(36)"}, {R"(\bnvarchar\b)", "varchar"},
      {R"(\bmoney\b)", "decimal(19,4)"},       {R"(\bbit\b)", "tinyint"},
      {R"(\bNotes text\b)", "Notes longtext"},
  };
  for (const auto& [from, to] : kTypes) sql = std::regex_replace(sql, std::regex(from), to);
  return sql;
}

class MariaDBCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::UseMariaDBOdbcDriver(); }
  wendro::testing::TempFolder folder_;
};

TEST_F(MariaDBCommandTest, TheSampleTemplatesGiveTheSameCodeFromMariaDBAsFromSQLite) {
  const std::string shop = folder_ / "shop.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(shop.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, ShopInMariaDBTypes().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // The view CustomerOrders is left out: its columns' types read alike, but
  // SQLite calls every view column nullable, while MariaDB takes that from
  // the columns it selects.
  const std::vector<std::string> objects = {"--table",    "Customers", "--table", "Products",
                                            "--table",    "Orders",    "--table", "Order Lines",
                                            "--database", "shop",      "--quiet"};
  for (const std::string& path : database_command::TemplatesToCompare()) {
    std::vector<std::string> from_sqlite = {"generate", "--template", path, "--db", shop};
    std::vector<std::string> from_mariadb = {"generate", "--template", path, "--db",
                                             TestMariaDBServer().SocketUri()};
    from_sqlite.insert(from_sqlite.end(), objects.begin(), objects.end());
    from_mariadb.insert(from_mariadb.end(), objects.begin(), objects.end());
    CommandResult sqlite = Wendro(from_sqlite);
    CommandResult mariadb = Wendro(from_mariadb);
    ASSERT_EQ(sqlite.status, 0) << path << "\n" << sqlite.err;
    ASSERT_EQ(mariadb.status, 0) << path << "\n" << mariadb.err;
    EXPECT_EQ(mariadb.err, "") << path;
    // The owner is the database in MariaDB; SQLite has none, for which the
    // procedures template writes dbo.
    std::string expected =
        std::regex_replace(sqlite.out, std::regex(R"(\[dbo\]\.)"), "[wendro_sample].");
    EXPECT_EQ(mariadb.out, expected) << path;
    EXPECT_THAT(mariadb.out, HasSubstr("Order Lines")) << path;
  }
}

TEST_F(MariaDBCommandTest, APrintedSchemaReadsBackToTheSameCode) {
  const std::vector<std::string> sources = {TestMariaDBServer().SocketUri(),
                                            "odbc:" + TestMariaDBServer().OdbcConnection()};
  for (const std::string& source : sources) {
    database_command::ExpectPrintedSchemaReadsBack(
        source,
        {"--table", "AllTypes", "--table", "Categories", "--table", "Order Lines", "--table",
         "CustomerOrders", "--table", "PlaceOrder"},
        folder_.Path(), "PlaceOrder\r\np_customer int int Long lng 3 4 10 0 False True False\r\n");
  }
}

TEST_F(MariaDBCommandTest, SchemaNameSelectsTheDatabasesToRead) {
  CommandResult run =
      Wendro({"generate", "--template", kFieldsTemplate, "--db", TestMariaDBServer().SocketUri(),
              "--schema-name", "wendro_sales", "--quiet"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Regions\r\nCode char char(3) String str 129 3 0 0 True False False\r\n"
            "Name varchar varchar(40) String str 200 40 0 0 False False False\r\n");
}

// Each bad server gives exit 2, one error line naming the server, and no
// password, and leaves --out as it was.
TEST_F(MariaDBCommandTest, AServerThatCannotBeReadIsExitTwoWithNothingWritten) {
  const test_support::MariaDBServer& server = TestMariaDBServer();
  test_support::CuttingProxy proxy(server.port, 2, test_support::WireProtocol::kMariaDB);
  const std::string proxied = std::to_string(proxy.Port());
  struct Case {
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {server.TcpUri(server.login_user, "Wr0ng-Secret"),
       "cannot connect to the MySQL server at 127.0.0.1:" + server.port},
      {server.TcpUri(server.login_user, server.password, proxied),
       "lost the connection to the MySQL server at 127.0.0.1:" + proxied},
      {server.SocketUri("no_such_database"), "Unknown database 'no_such_database'"},
      {"mariadb://ann:Wr0ng-Secret@127.0.0.1:1/shop",
       "cannot connect to the MariaDB server at 127.0.0.1:1"},
      {"odbc:Driver={MariaDB};Server=127.0.0.1;Port=" + server.port + ";Uid=" + server.login_user +
           ";Pwd=Wr0ng-Secret;Database=" + server.database + ";",
       "Access denied"},
  };
  for (const Case& c : cases) {
    const std::string out = folder_ / "out";
    CommandResult run = Wendro(
        {"generate", "--template", kFieldsTemplate, "--db", c.source, "--out", out, "--quiet"});
    EXPECT_EQ(run.status, 2) << c.source;
    EXPECT_THAT(run.err, StartsWith("wendro: error: ")) << c.source;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.source;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("Wr0ng-Secret")));
    EXPECT_THAT(run.err, Not(HasSubstr(server.password)));
    EXPECT_FALSE(std::filesystem::exists(out) && !std::filesystem::is_empty(out)) << c.source;
  }
}

}  // namespace
}  // namespace wendro
