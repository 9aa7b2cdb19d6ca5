// The MariaDB sample read through the MariaDB ODBC driver and natively,
// compared whole as schema files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schema_description.h"
#include "sources/mariadb_source.h"
#include "sources/odbc_source.h"
#include "sources/schema_file.h"
#include "support/mariadb_server.h"

namespace wendro::sources {
namespace {

using test_support::DescribeObjects;
using test_support::TestMariaDBServer;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

// The schema file of a schema, without what names the connection rather
// than the database.
std::string SchemaFile(Schema schema) {
  schema.server.reset();
  schema.database.reset();
  return FormatSchemaFile(schema);
}

// Through the driver the catalog is read with the native queries, so the
// members that its catalog functions cannot give (AUTO_INCREMENT, bit(n)'s
// n, enum and set labels, generated columns, checks, native types as the
// server prints them) read as natively.
TEST(MariaDBOdbcTest, TheDriverGivesTheNativeSchemaFile) {
  test_support::UseMariaDBOdbcDriver();
  std::string native = SchemaFile(ReadMariaDB(TestMariaDBServer().SocketUri(), {}));
  std::string odbc = SchemaFile(ReadOdbc(TestMariaDBServer().OdbcConnection(), {}));
  EXPECT_EQ(odbc, native);
  for (const char* member : {"\"IsIdentity\": true", "\"IsComputed\": true", "\"EnumValues\"",
                             "\"Checks\"", "\"ReferencedBy\"", "\"Indexes\"", "\"ReturnType\"",
                             "\"NativeType\": \"bit(12)\"", "\"DefaultValue\": \"'tools'\""}) {
    EXPECT_THAT(native, HasSubstr(member));
  }
}

TEST(MariaDBOdbcTest, SchemaNamesSelectDatabasesAsTheNativeSourceDoes) {
  test_support::UseMariaDBOdbcDriver();
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{"wendro_sales"},
        std::vector<std::string>{"wendro_sales", "wendro_sample"}}) {
    Schema native = ReadMariaDB(TestMariaDBServer().SocketUri(), names);
    Schema odbc = ReadOdbc(TestMariaDBServer().OdbcConnection(), names);
    EXPECT_EQ(DescribeObjects(odbc.tables), DescribeObjects(native.tables));
    EXPECT_EQ(DescribeObjects(odbc.procedures), DescribeObjects(native.procedures));
  }
  Schema sales = ReadOdbc(TestMariaDBServer().OdbcConnection(), {"wendro_sales"});
  EXPECT_THAT(DescribeObjects(sales.tables), ElementsAre("wendro_sales.Regions TABLE"));
}

// A connection that names no database reads every database but the system
// ones, and says it has none, as natively. (Other tests add databases
// meanwhile, so the two reads are compared by the sample's objects.)
TEST(MariaDBOdbcTest, AConnectionWithoutADatabaseReadsEveryDatabase) {
  test_support::UseMariaDBOdbcDriver();
  const auto& server = TestMariaDBServer();
  Schema native = ReadMariaDB("mysql://root@localhost/?socket=" + server.socket, {});
  Schema odbc = ReadOdbc("Driver={MariaDB};Socket=" + server.socket + ";Uid=root;", {});
  EXPECT_EQ(odbc.database, native.database);
  EXPECT_EQ(odbc.database, std::nullopt);
  for (const Schema* schema : {&native, &odbc}) {
    EXPECT_THAT(DescribeObjects(schema->tables),
                IsSupersetOf({"wendro_sales.Regions TABLE", "wendro_sample.Customers TABLE"}));
    EXPECT_THAT(DescribeObjects(schema->tables), Each(Not(StartsWith("mysql."))));
  }
}

}  // namespace
}  // namespace wendro::sources
