// The MariaDB sample read through the MariaDB ODBC driver and natively,
// compared whole: every object and every field, with the few differences
// that the driver's catalog functions leave no way around listed here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schema_description.h"
#include "sources/mariadb_source.h"
#include "sources/odbc_source.h"
#include "support/mariadb_server.h"

namespace wendro::sources {
namespace {

using test_support::DescribeFields;
using test_support::DescribeObjects;
using test_support::TestMariaDBServer;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// One line per object and one per field, "Object: field description".
template <typename Descriptor>
void Describe(const std::vector<std::shared_ptr<Descriptor>>& objects,
              std::vector<std::string>& lines) {
  for (const std::string& object : DescribeObjects(objects)) lines.push_back(object);
  for (const auto& object : objects) {
    for (const std::string& field : DescribeFields(*object))
      lines.push_back(ToUtf8(object->Name()) + ": " + field);
  }
}

std::vector<std::string> Lines(const Schema& schema) {
  std::vector<std::string> lines = {"server " + ToUtf8(schema.server.value_or(u"")),
                                    "database " + ToUtf8(schema.database.value_or(u""))};
  Describe(schema.tables, lines);
  Describe(schema.views, lines);
  Describe(schema.procedures, lines);
  return lines;
}

// The lines of `a` that `b` lacks.
std::vector<std::string> Missing(const std::vector<std::string>& a,
                                 const std::vector<std::string>& b) {
  std::vector<std::string> out;
  for (const std::string& line : a) {
    if (std::find(b.begin(), b.end(), line) == b.end()) out.push_back(line);
  }
  return out;
}

TEST(MariaDBOdbcTest, TheDriverGivesTheNativeSchemaButForWhatItCannotSay) {
  test_support::UseMariaDBOdbcDriver();
  std::vector<std::string> native = Lines(ReadMariaDB(TestMariaDBServer().SocketUri(), {}));
  std::vector<std::string> odbc = Lines(ReadOdbc(TestMariaDBServer().OdbcConnection(), {}));
  // SQLColumns has no AUTO_INCREMENT column, so no identity shows; bit(n)
  // comes as its byte count, so Precision is n rounded up to whole bytes;
  // a set comes without its labels, so its size is its longest value (all
  // labels), not its longest label.
  EXPECT_THAT(Missing(native, odbc), UnorderedElementsAreArray({
                                         "AllTypes: Bits bit 128 2 12 0 null",
                                         "Categories: CategoryId int 19 4 10 0 pk identity",
                                         "Categories: Labels set 200 4 0 0 null",
                                         "Customers: CustomerId int 3 4 10 0 pk identity",
                                         "Orders: OrderId int 3 4 10 0 pk identity",
                                         "Products: ProductId int 3 4 10 0 pk identity",
                                     }));
  EXPECT_THAT(Missing(odbc, native), UnorderedElementsAreArray({
                                         "AllTypes: Bits bit 128 2 16 0 null",
                                         "Categories: CategoryId int 19 4 10 0 pk",
                                         "Categories: Labels set 200 13 0 0 null",
                                         "Customers: CustomerId int 3 4 10 0 pk",
                                         "Orders: OrderId int 3 4 10 0 pk",
                                         "Products: ProductId int 3 4 10 0 pk",
                                     }));
  EXPECT_EQ(native.size(), odbc.size());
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

}  // namespace
}  // namespace wendro::sources
