#include "sources/odbc_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "schema_description.h"
#include "sources/postgresql_source.h"
#include "sources/sqlite_source.h"
#include "support/cutting_proxy.h"
#include "support/postgresql_server.h"
#include "support/scratch_database.h"

namespace wendro::sources {
namespace {

using test_support::DescribeFields;
using test_support::DescribeObjects;
using test_support::ScratchDatabase;
using test_support::TestServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class OdbcSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::UseTestOdbcDrivers(); }

  static std::string ReadError(const std::string& connection) {
    try {
      ReadOdbc(connection, {});
    } catch (const SourceError& error) {
      return error.what();
    }
    ADD_FAILURE() << "reading " << connection << " did not fail";
    return "";
  }

  // Both schemas hold the same objects, field for field.
  static void ExpectSameTablesAndViews(const Schema& native, const Schema& odbc) {
    EXPECT_EQ(DescribeObjects(native.tables), DescribeObjects(odbc.tables));
    EXPECT_EQ(DescribeObjects(native.views), DescribeObjects(odbc.views));
    for (std::size_t i = 0; i < std::min(native.tables.size(), odbc.tables.size()); ++i) {
      EXPECT_EQ(DescribeFields(*native.tables[i]), DescribeFields(*odbc.tables[i]))
          << ToUtf8(native.tables[i]->Name());
    }
    for (std::size_t i = 0; i < std::min(native.views.size(), odbc.views.size()); ++i) {
      EXPECT_EQ(DescribeFields(*native.views[i]), DescribeFields(*odbc.views[i]))
          << ToUtf8(native.views[i]->Name());
    }
  }
};

TEST_F(OdbcSourceTest, ReadsPostgreSQLAsTheNativeSourceDoes) {
  Schema odbc = ReadOdbc(TestServer().OdbcConnection(), {});
  ExpectSameTablesAndViews(ReadPostgreSQL(TestServer().Conninfo(), {}), odbc);
  EXPECT_EQ(odbc.database, u"wendro_sample");
}

TEST_F(OdbcSourceTest, ReadsUndeclaredSizesAsTheNativeSourceDoes) {
  ScratchDatabase db("odbc_undeclared_sizes", R"SQL(
    CREATE TABLE loose (a varchar, b numeric, c bytea, d char, e varchar(7), f numeric(9,3), g bpchar,
                        h serial, i bigserial PRIMARY KEY);)SQL");
  ExpectSameTablesAndViews(ReadPostgreSQL(db.Conninfo(), {}),
                           ReadOdbc(TestServer().OdbcConnection(db.Name()), {}));
}

// The PostgreSQL driver's catalog functions call a procedure a function and
// give numeric parameters its own default sizes; the reader reads the
// server's catalog instead, so routines read as natively.
TEST_F(OdbcSourceTest, ReadsPostgreSQLRoutinesAsTheNativeSourceDoes) {
  Schema odbc = ReadOdbc(TestServer().OdbcConnection(), {});
  Schema native = ReadPostgreSQL(TestServer().Conninfo(), {});
  EXPECT_THAT(DescribeObjects(odbc.procedures),
              ElementsAre("public.close_order PROCEDURE", "public.order_total FUNCTION"));
  ASSERT_EQ(odbc.procedures.size(), native.procedures.size());
  for (std::size_t i = 0; i < native.procedures.size(); ++i) {
    EXPECT_EQ(DescribeFields(*odbc.procedures[i]), DescribeFields(*native.procedures[i]));
    EXPECT_EQ(odbc.procedures[i]->ReturnType(), native.procedures[i]->ReturnType());
  }
}

TEST_F(OdbcSourceTest, ReadsOnlyTheNamedSchemasThroughADataSourceName) {
  Schema sales = ReadOdbc("DSN=wendro_sample", {"sales"});
  EXPECT_THAT(DescribeObjects(sales.tables), ElementsAre("sales.regions TABLE"));
  EXPECT_THAT(sales.views, ::testing::IsEmpty());
  EXPECT_THAT(sales.procedures, ::testing::IsEmpty());
}

TEST_F(OdbcSourceTest, ReadsSQLiteAsTheNativeSourceDoes) {
  auto path =
      std::filesystem::temp_directory_path() / ("wendro-odbc-" + std::to_string(getpid()) + ".db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, R"SQL(
      CREATE TABLE customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name varchar(50) NOT NULL,
        price decimal(18,2), rate NUMERIC(7), notes text, active bit NOT NULL, created datetime,
        code uniqueidentifier, big bigint, anything, blob_data BLOB, wide nvarchar(100));
      CREATE TABLE "order lines" (a int, b smallint NOT NULL, PRIMARY KEY (a, b));
      CREATE TABLE keyed (id integer PRIMARY KEY, v nchar(3));
      CREATE TABLE not_rowid (id int PRIMARY KEY, w float);
      CREATE VIEW names AS SELECT id, name FROM customers;)SQL",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Schema native = ReadSqlite(path.string());
  Schema odbc = ReadOdbc("Driver={SQLite3};Database=" + path.string() + ";", {"ignored"});
  std::filesystem::remove(path);
  ASSERT_EQ(native.tables.size(), 4u);
  ExpectSameTablesAndViews(native, odbc);
}

TEST_F(OdbcSourceTest, AMissingDataSourceOrAWrongPasswordIsAClearError) {
  std::string message = ReadError("DSN=no_such_source;PWD=Dsn-Secret");
  EXPECT_THAT(message, HasSubstr("cannot connect to the ODBC data source (DSN no_such_source)"));
  EXPECT_THAT(message, HasSubstr("odbcinst -q -s"));
  EXPECT_THAT(message, Not(HasSubstr("Dsn-Secret")));

  message = ReadError("Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + TestServer().port +
                      ";Username=" + TestServer().login_user +
                      ";Password=Wr0ng-0dbc;Database=" + TestServer().database + ";");
  EXPECT_THAT(message, HasSubstr("server 127.0.0.1, port " + TestServer().port));
  EXPECT_THAT(message, HasSubstr("password authentication failed"));
  EXPECT_THAT(message, Not(HasSubstr("Wr0ng-0dbc")));
}

TEST_F(OdbcSourceTest, ADriverWithoutTheCatalogFunctionsIsAClearError) {
  std::string message =
      ReadError(std::string("Driver=") + WENDRO_CATALOGLESS_DRIVER + ";Database=shop;");
  EXPECT_THAT(message, HasSubstr("its driver does not offer SQLPrimaryKeys"));
  EXPECT_THAT(message, HasSubstr("database shop"));
  EXPECT_THAT(message, HasSubstr("or a schema file (--schema)"));
}

TEST_F(OdbcSourceTest, AConnectionLostWhileReadingIsAnError) {
  test_support::CuttingProxy proxy(TestServer().port, 3);
  std::string message = ReadError(
      "Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + std::to_string(proxy.Port()) +
      ";Username=" + TestServer().login_user + ";Password=" + TestServer().password +
      ";Database=" + TestServer().database + ";SSLmode=disable;pqopt={gssencmode=disable};");
  EXPECT_THAT(message, HasSubstr("cannot read the schema (SQL"));
  EXPECT_THAT(message, HasSubstr("server 127.0.0.1, port " + std::to_string(proxy.Port())));
  EXPECT_THAT(message, Not(HasSubstr(TestServer().password)));
}

}  // namespace
}  // namespace wendro::sources
