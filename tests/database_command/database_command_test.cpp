// The wendro command against live databases: the same template over the same
// schema gives the same code from every source where the types read alike,
// a schema printed from PostgreSQL reads back to the same code, and a server
// that cannot be read is exit 2 with a message that never shows a password.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "database_command/command_checks.h"
#include "support/command_run.h"
#include "support/cutting_proxy.h"
#include "support/postgresql_server.h"
#include "support/scratch_database.h"
#include "support/temp_folder.h"

namespace wendro {
namespace {

using database_command::TemplatesToCompare;
using database_command::Wendro;
using test_support::CommandResult;
using test_support::TestServer;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kFiles = WENDRO_TEST_FILES;
const std::string kFieldsTemplate = kFiles + "/fields.wdt";

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string PostgreSQLUri(const std::string& database) {
  return "postgresql://" + TestServer().user + "@/" + database + "?host=" + TestServer().host +
         "&port=" + TestServer().port;
}

std::string LoginUri(const std::string& password, int port) {
  return "postgresql://" + TestServer().login_user + ":" + password +
         "@127.0.0.1:" + std::to_string(port) + "/" + TestServer().database +
         "?sslmode=disable&gssencmode=disable";
}

class DatabaseCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::UseTestOdbcDrivers(); }
  wendro::testing::TempFolder folder_;
};

// A template that writes the table's owner: SQLite has none, PostgreSQL's
// is the schema, so such output differs between the two databases.
bool WritesTheOwner(const std::string& path) {
  std::string text = ReadText(path);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text.find("db.tbl.owner") != std::string::npos;
}

struct Source {
  std::string db;
  std::string database_kind;
};

// Each template over the tables and the view of the alike schema gives the
// same code, byte for byte, from every source (a template that writes the
// owner: from every source of one database).
TEST_F(DatabaseCommandTest, EverySourceGivesTheSameCodeWhereTypesReadAlike) {
  test_support::ScratchDatabase postgresql("command_alike",
                                           ReadText(kFiles + "/alike_postgresql.sql"));
  const std::string sqlite_path = folder_ / "alike.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite_path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, ReadText(kFiles + "/alike_sqlite.sql").c_str(), nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);

  const Source sources[] = {
      {"sqlite:" + sqlite_path, "SQLite"},
      {"odbc:Driver={SQLite3};Database=" + sqlite_path + ";", "SQLite"},
      {PostgreSQLUri(postgresql.Name()), "PostgreSQL"},
      {postgresql.Conninfo(), "PostgreSQL"},
      {"odbc:" + TestServer().OdbcConnection(postgresql.Name()), "PostgreSQL"},
  };
  for (const std::string& path : TemplatesToCompare()) {
    std::map<std::string, std::string> first_of_kind;
    std::string first;
    for (const Source& source : sources) {
      CommandResult run = Wendro({"generate", "--template", path, "--db", source.db, "--table",
                                  "customers", "--table", "order lines", "--table",
                                  "customer_names", "--database", "shop", "--quiet"});
      ASSERT_EQ(run.status, 0) << path << " " << source.db << "\n" << run.err;
      EXPECT_EQ(run.err, "") << path << " " << source.db;
      auto [kind, inserted] = first_of_kind.try_emplace(source.database_kind, run.out);
      if (!inserted) {
        EXPECT_EQ(run.out, kind->second) << path << " " << source.db;
      }
      if (first.empty()) first = run.out;
      if (!WritesTheOwner(path)) {
        EXPECT_EQ(run.out, first) << path << " " << source.db;
      }
    }
    if (path == kFieldsTemplate) {
      EXPECT_THAT(first,
                  StartsWith("customers\r\nid int int Long lng 3 4 10 0 True False True\r\n"));
      EXPECT_THAT(
          first,
          HasSubstr("price numeric numeric(18,2) Double dbl 131 19 18 2 False False False\r\n"));
      EXPECT_THAT(
          first,
          HasSubstr("order lines\r\norder_id int int Long lng 3 4 10 0 True False False\r\n"));
    }
  }
}

// The sample templates over the sample shop database: SQLite through ODBC
// gives what the native SQLite source gives, views included.
TEST_F(DatabaseCommandTest, TheSampleTemplatesGenerateAlikeFromSQLiteThroughODBC) {
  const std::string shop = folder_ / "shop.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(shop.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, ReadText(std::string(WENDRO_EXAMPLES) + "/shop.sql").c_str(), nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  for (const std::string& path : TemplatesToCompare()) {
    std::vector<std::string> common = {"--table",     "Customers", "--table",
                                       "Order Lines", "--table",   "CustomerOrders",
                                       "--database",  "shop",      "--quiet"};
    std::vector<std::string> native = {"generate", "--template", path, "--db", shop};
    std::vector<std::string> odbc = {"generate", "--template", path, "--db",
                                     "odbc:Driver={SQLite3};Database=" + shop + ";"};
    native.insert(native.end(), common.begin(), common.end());
    odbc.insert(odbc.end(), common.begin(), common.end());
    CommandResult from_native = Wendro(native);
    CommandResult from_odbc = Wendro(odbc);
    ASSERT_EQ(from_native.status, 0) << path << "\n" << from_native.err;
    ASSERT_EQ(from_odbc.status, 0) << path << "\n" << from_odbc.err;
    EXPECT_EQ(from_odbc.out, from_native.out) << path;
  }
}

// The schema file that `wendro schema` prints, without the lines that name
// the connection rather than the database (Server, DataBase).
std::string SchemaWithoutConnection(const std::string& source) {
  CommandResult printed = Wendro({"schema", "--db", source});
  EXPECT_EQ(printed.status, 0) << source << "\n" << printed.err;
  return std::regex_replace(printed.out, std::regex(R"re(\n  "(Server|DataBase)": [^\n]*)re"), "");
}

// The model's members read the same through ODBC as natively, as whole
// schema files: on SQLite keys both ways, indexes, defaults, declarations
// and generated columns; on PostgreSQL also a materialized view as a view,
// a domain as its base type, arrays as natively spelt, enums, comments,
// checks, a partitioned table without its partition, and routines.
TEST_F(DatabaseCommandTest, ODBCPrintsTheSchemaFileTheNativeSourcePrints) {
  const std::string tracker = folder_ / "tracker.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(tracker.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, ReadText(std::string(WENDRO_SERVER_FILES) + "/model_sqlite.sql").c_str(),
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  test_support::ScratchDatabase postgresql(
      "command_model", ReadText(std::string(WENDRO_SERVER_FILES) + "/model_postgresql.sql"));
  const struct {
    std::string native, odbc;
    std::vector<const char*> members;
  } databases[] = {
      {tracker,
       "odbc:Driver={SQLite3};Database=" + tracker + ";",
       {"\"IsComputed\": true", "\"ReferencedBy\"", "\"Indexes\"", "\"DefaultValue\": \"'open'\""}},
      {PostgreSQLUri(postgresql.Name()),
       "odbc:" + TestServer().OdbcConnection(postgresql.Name()),
       {"\"EnumValues\"", "\"NativeType\": \"handle\"", "\"Checks\"", "\"ReturnType\"",
        "\"TypeView\": \"VIEW\""}},
  };
  for (const auto& d : databases) {
    std::string native = SchemaWithoutConnection(d.native);
    EXPECT_EQ(SchemaWithoutConnection(d.odbc), native) << d.native;
    for (const char* member : d.members) EXPECT_THAT(native, HasSubstr(member)) << d.native;
    EXPECT_THAT(native, Not(HasSubstr("events_2026")));
  }
}

// The sample templates over the PostgreSQL sample database: every table
// generates cleanly, and the same through libpq and through ODBC.
TEST_F(DatabaseCommandTest, TheSampleTemplatesGenerateFromPostgreSQLThroughBothSources) {
  for (const std::string& path : TemplatesToCompare()) {
    CommandResult native = Wendro(
        {"generate", "--template", path, "--db", PostgreSQLUri(TestServer().database), "--quiet"});
    CommandResult odbc =
        Wendro({"generate", "--template", path, "--db", "odbc:DSN=wendro_sample", "--quiet"});
    ASSERT_EQ(native.status, 0) << path << "\n" << native.err;
    ASSERT_EQ(odbc.status, 0) << path << "\n" << odbc.err;
    EXPECT_EQ(native.err, "") << path;
    EXPECT_THAT(native.out, HasSubstr("order lines")) << path;
    EXPECT_EQ(odbc.out, native.out) << path;
  }
}

TEST_F(DatabaseCommandTest, APrintedPostgreSQLSchemaReadsBackToTheSameCode) {
  for (const std::string& source :
       {PostgreSQLUri(TestServer().database), std::string("odbc:DSN=wendro_sample")}) {
    database_command::ExpectPrintedSchemaReadsBack(
        source,
        {"--table", "customers", "--table", "order lines", "--table", "regions", "--table",
         "customer_orders", "--table", "order_total"},
        folder_.Path(), "order_total\r\np_order int int Long lng 3 4 10 0 False True False\r\n");
  }
}

TEST_F(DatabaseCommandTest, ATypeMapChangesTheTypesTheTemplateSees) {
  testing::WriteFileBytes(
      folder_ / "types.json",
      R"({"jsonb": {"StringType": "text"}, "date": {"StringType": "datetime"}})");
  CommandResult run =
      Wendro({"generate", "--template", kFieldsTemplate, "--db",
              PostgreSQLUri(TestServer().database), "--type-map", folder_ / "types.json", "--table",
              "order lines", "--table", "orders", "--quiet"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out,
              HasSubstr("extra text text Variant var 201 2147483647 0 0 False True False\r\n"));
  EXPECT_THAT(run.out,
              HasSubstr("shipped datetime datetime Date dat 135 6 10 0 False True False\r\n"));

  testing::WriteFileBytes(folder_ / "bad.json", R"({"jsonb": {"StringType": "text", "Size": 4}})");
  run = Wendro(
      {"schema", "--db", PostgreSQLUri(TestServer().database), "--type-map", folder_ / "bad.json"});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("unknown key \"Size\""));
  EXPECT_THAT(run.out, IsEmpty());
}

// Each bad server gives exit 2, one error line naming the server, and no
// password, and leaves --out as it was.
TEST_F(DatabaseCommandTest, AServerThatCannotBeReadIsExitTwoWithNothingWritten) {
  test_support::CuttingProxy proxy(TestServer().port, 1);
  test_support::CuttingProxy odbc_proxy(TestServer().port, 3);  // the driver sends two at connect
  const std::string odbc_login =
      "Username=" + TestServer().login_user + ";Database=" + TestServer().database + ";";
  struct Case {
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {LoginUri("Wr0ng-Secret", std::stoi(TestServer().port)),
       "cannot connect to the PostgreSQL server at 127.0.0.1:" + TestServer().port},
      {LoginUri(TestServer().password, proxy.Port()),
       "lost the connection to the PostgreSQL server at 127.0.0.1:" + std::to_string(proxy.Port())},
      {PostgreSQLUri("no_such_database"), "database \"no_such_database\" does not exist"},
      {"host=/nonexistent/wendro port=5999 dbname=shop", "cannot connect to the PostgreSQL server"},
      {"odbc:DSN=no_such_source;PWD=Wr0ng-Secret",
       "cannot connect to the ODBC data source (DSN no_such_source)"},
      {"odbc:Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + TestServer().port + ";" +
           odbc_login + "Password=Wr0ng-Secret;",
       "password authentication failed"},
      {"odbc:Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=" +
           std::to_string(odbc_proxy.Port()) + ";" + odbc_login +
           "Password=" + TestServer().password + ";SSLmode=disable;pqopt={gssencmode=disable};",
       "cannot read the schema (SQL"},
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
    EXPECT_THAT(run.err, Not(HasSubstr(TestServer().password)));
    EXPECT_FALSE(std::filesystem::exists(out) && !std::filesystem::is_empty(out)) << c.source;
  }
}

// A misspelt --schema-name selects nothing: that is bad input naming the
// schemas there are, through either source, never a clean --check. A
// SQLite database has no schemas and ignores the names, as before.
TEST_F(DatabaseCommandTest, ASchemaNameThatSelectsNothingIsExitTwo) {
  test_support::ScratchDatabase db("command_schema_names", R"SQL(
    CREATE SCHEMA forum; CREATE TABLE forum.posts (id integer);
    CREATE SCHEMA shop; CREATE TABLE shop.orders (id integer);
  )SQL");
  const std::string out = folder_ / "out";
  for (const std::string& source :
       {PostgreSQLUri(db.Name()), "odbc:" + TestServer().OdbcConnection(db.Name())}) {
    CommandResult run =
        Wendro({"generate", "--template", kFieldsTemplate, "--db", source, "--schema-name", "shop",
                "--schema-name", "froum", "--out", out, "--check"});
    EXPECT_EQ(run.status, 2) << source << "\n" << run.err;
    EXPECT_EQ(run.err,
              "wendro: error: --schema-name froum: no table, view or procedure is in a schema of "
              "that name (the "
              "database has objects in the schemas forum, shop)\n")
        << source;
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_EQ(Wendro({"generate", "--template", kFieldsTemplate, "--db", source, "--schema-name",
                      "forum"})
                  .status,
              0);
  }
  const std::string shop = folder_ / "shop.db";
  sqlite3* file = nullptr;
  ASSERT_EQ(sqlite3_open(shop.c_str(), &file), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(file, "CREATE TABLE t (id integer);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(file);
  CommandResult sqlite =
      Wendro({"generate", "--template", kFieldsTemplate, "--db", shop, "--schema-name", "any"});
  EXPECT_EQ(sqlite.status, 0) << sqlite.err;
}

}  // namespace
}  // namespace wendro
