#include "sources/mariadb_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "schema_description.h"
#include "support/cutting_proxy.h"
#include "support/mariadb_server.h"

namespace wendro::sources {
namespace {

using test_support::DescribeFields;
using test_support::DescribeObjects;
using test_support::ExecuteMariaDBSql;
using test_support::MariaDBLiteral;
using test_support::TestMariaDBServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The message of the SourceError that reading `uri` throws.
std::string ReadError(const std::string& uri, const std::vector<std::string>& databases = {}) {
  try {
    ReadMariaDB(uri, databases);
  } catch (const SourceError& error) {
    return error.what();
  }
  ADD_FAILURE() << "reading " << uri << " did not fail";
  return "";
}

// The object of that name, failing the test when there is none.
template <typename Descriptor>
const Descriptor& Named(const std::vector<std::shared_ptr<Descriptor>>& objects,
                        const std::u16string& name) {
  for (const auto& object : objects) {
    if (object->Name() == name) return *object;
  }
  throw std::runtime_error("no object " + ToUtf8(name));
}

TEST(MariaDBSourceTest, ReadsTheSampleObjectsInNameOrder) {
  Schema schema = ReadMariaDB(TestMariaDBServer().SocketUri(), {});
  EXPECT_THAT(DescribeObjects(schema.tables),
              ElementsAre("wendro_sample.AllTypes TABLE", "wendro_sample.Categories TABLE",
                          "wendro_sample.Customers TABLE", "wendro_sample.Order Lines TABLE",
                          "wendro_sample.Orders TABLE", "wendro_sample.Products TABLE"));
  EXPECT_THAT(DescribeObjects(schema.views), ElementsAre("wendro_sample.CustomerOrders VIEW"));
  EXPECT_THAT(
      DescribeObjects(schema.procedures),
      ElementsAre("wendro_sample.OrderTotal FUNCTION", "wendro_sample.PlaceOrder PROCEDURE"));
  EXPECT_EQ(schema.database, u"wendro_sample");
  EXPECT_EQ(schema.server, u"localhost");
  EXPECT_EQ(schema.tables[0]->CreateDate(), u"");
}

TEST(MariaDBSourceTest, MapsEveryTypeAsTheServerDeclaresIt) {
  Schema schema = ReadMariaDB(TestMariaDBServer().SocketUri(), {});
  EXPECT_THAT(
      DescribeFields(Named(schema.tables, u"AllTypes")),
      ElementsAre(
          "Id bigint 21 8 20 0 pk", "Flag tinyint 16 1 3 0 null", "Tiny tinyint 16 1 3 0 null",
          "TinyU tinyint 17 1 3 0 null", "Small smallint 18 2 5 0 null",
          "Medium mediumint 3 3 7 0 null", "IntU int 19 4 10 0 null", "Big bigint 20 8 19 0 null",
          "Amount decimal 131 19 10 3 null", "Single float 4 4 7 0 null",
          "Doubled double 5 8 15 0 null", "OneBit bit 128 1 1 0 null", "Bits bit 128 2 12 0 null",
          "Day date 133 6 10 0 null", "Hour time 134 6 8 0 null", "Moment datetime 135 8 23 3 null",
          "Stamp timestamp 135 8 23 3 null", "Yr year 2 1 4 0 null", "Chars char 129 3 0 0 null",
          "VarChars varchar 200 20 0 0 null", "TinyTexts tinytext 201 255 0 0 null",
          "Texts text 201 65535 0 0 null", "MediumTexts mediumtext 201 16777215 0 0 null",
          "LongTexts longtext 201 2147483647 0 0 null", "TinyBlobs tinyblob 205 255 0 0 null",
          "Blobs blob 205 65535 0 0 null", "MediumBlobs mediumblob 205 16777215 0 0 null",
          "LongBlobs longblob 205 2147483647 0 0 null", "Bin binary 128 16 0 0 null",
          "VarBin varbinary 204 255 0 0 null",
          // MariaDB keeps json as longtext with a check.
          "Document longtext 201 2147483647 0 0 null", "Place point 205 2147483647 0 0 null",
          "Shape geometry 205 2147483647 0 0 null"));
  EXPECT_THAT(
      DescribeFields(Named(schema.tables, u"Categories")),
      ElementsAre("CategoryId int 19 4 10 0 pk identity", "ParentId int 19 4 10 0 null",
                  "Name varchar 200 40 0 0", "Kind enum 200 14 0 0", "Labels set 200 4 0 0 null",
                  "Slug varchar 200 60 0 0 null", "NameLength int 3 4 10 0 null"));
  EXPECT_THAT(DescribeFields(Named(schema.tables, u"Order Lines")),
              ElementsAre("OrderId int 3 4 10 0 pk", "LineNo int 3 4 10 0 pk",
                          "ProductId int 3 4 10 0", "Quantity int 3 4 10 0",
                          "Unit Price decimal 131 19 18 2", "Amount decimal 131 19 18 2 null"));
}

TEST(MariaDBSourceTest, ReadsViewColumnsAndRoutineParametersWithTheirModes) {
  Schema schema = ReadMariaDB(TestMariaDBServer().SocketUri(), {});
  EXPECT_THAT(DescribeFields(*schema.views[0]),
              ElementsAre("CustomerName varchar 200 100 0 0", "OrderId int 3 4 10 0",
                          "PlacedAt datetime 135 8 23 3", "Total decimal 131 19 19 4 null"));
  EXPECT_THAT(DescribeFields(*schema.procedures[0]), ElementsAre("p_order int 3 4 10 0 null in"));
  EXPECT_THAT(
      DescribeFields(*schema.procedures[1]),
      ElementsAre("p_customer int 3 4 10 0 null in", "p_total decimal 131 19 19 4 null inout",
                  "p_order int 3 4 10 0 null out"));
}

// The text of each item of a list, joined by commas.
template <typename List, typename Text>
std::string Joined(const List& list, Text text) {
  std::string out;
  for (const auto& item : list) out += (out.empty() ? "" : ", ") + text(item);
  return out;
}

std::string KeyText(const CForeignKey& key) {
  auto columns = [](const std::vector<std::u16string>& names) { return Joined(names, ToUtf8); };
  return ToUtf8(key.Name()) + " " + ToUtf8(key.Table()) + "(" + columns(key.Columns()) + ") -> " +
         ToUtf8(key.ReferencedOwner()) + "." + ToUtf8(key.ReferencedTable()) + "(" +
         columns(key.ReferencedColumns()) + ") on delete " + ToUtf8(key.DeleteRule()) +
         " on update " + ToUtf8(key.UpdateRule());
}

std::string IndexText(const CIndex& index) {
  return ToUtf8(index.Name()) + (index.IsPrimary() ? " primary" : "") +
         (index.IsUnique() ? " unique" : "") + " (" + Joined(index.Columns(), ToUtf8) + ")";
}

const CField& FieldNamed(const CDescriptor& descriptor, const std::u16string& name) {
  for (int32_t i = 1; i <= descriptor.Fields()->Count(); ++i) {
    if (descriptor.Fields()->Item(i)->Name() == name) return *descriptor.Fields()->Item(i);
  }
  throw std::runtime_error("no field " + ToUtf8(name));
}

TEST(MariaDBSourceTest, FillsKeysIndexesChecksCommentsAndDefaultsFromTheCatalog) {
  Schema schema = ReadMariaDB(TestMariaDBServer().SocketUri(), {});
  const CTable& categories = Named(schema.tables, u"Categories");
  EXPECT_EQ(categories.Comment(), u"A tree of product groups");
  auto key = [](const auto& k) { return KeyText(*k); };
  auto index = [](const auto& i) { return IndexText(*i); };
  EXPECT_EQ(Joined(categories.ForeignKeys(), key),
            "CategoriesParent Categories(ParentId) -> wendro_sample.Categories(CategoryId) on "
            "delete SET NULL "
            "on update RESTRICT");
  EXPECT_EQ(Joined(categories.ReferencedBy(), key), Joined(categories.ForeignKeys(), key));
  EXPECT_EQ(Joined(categories.Indexes(), index),
            "CategoriesName unique (ParentId, Name), PRIMARY primary unique (CategoryId)");
  EXPECT_EQ(Joined(categories.Checks(),
                   [](const auto& c) { return ToUtf8(c->Name() + u": " + c->Expression()); }),
            "CategoriesNameLength: `NameLength` > 0");
  const CField& kind = FieldNamed(categories, u"Kind");
  EXPECT_EQ(kind.NativeType(), u"enum('food','tools','books and maps')");
  EXPECT_EQ(kind.EnumValues(), (std::vector<std::u16string>{u"food", u"tools", u"books and maps"}));
  EXPECT_EQ(kind.DefaultValue(), u"'tools'");
  EXPECT_EQ(FieldNamed(categories, u"Labels").EnumValues(),
            (std::vector<std::u16string>{u"new", u"sale", u"gift"}));
  EXPECT_TRUE(FieldNamed(categories, u"Slug").IsComputed());
  EXPECT_TRUE(FieldNamed(categories, u"NameLength").IsComputed());
  EXPECT_FALSE(FieldNamed(categories, u"Name").IsComputed());
  EXPECT_EQ(FieldNamed(categories, u"ParentId").ForeignTable(), u"Categories");
  EXPECT_EQ(FieldNamed(categories, u"ParentId").ForeignField(), u"CategoryId");

  const CTable& lines = Named(schema.tables, u"Order Lines");
  EXPECT_EQ(Joined(lines.ForeignKeys(), key),
            "LinesOrder Order Lines(OrderId) -> wendro_sample.Orders(OrderId) on delete CASCADE on "
            "update CASCADE, "
            "LinesProduct Order Lines(ProductId) -> wendro_sample.Products(ProductId) on delete "
            "RESTRICT on update "
            "RESTRICT");
  EXPECT_EQ(Joined(Named(schema.tables, u"Products").ReferencedBy(),
                   [](const auto& k) { return ToUtf8(k->Name()); }),
            "LinesProduct");
  EXPECT_EQ(Joined(Named(schema.tables, u"Products").Checks(),
                   [](const auto& c) { return ToUtf8(c->Expression()); }),
            "`Price` >= 0");

  const CTable& customers = Named(schema.tables, u"Customers");
  EXPECT_EQ(customers.Comment(), u"People who buy");
  EXPECT_EQ(FieldNamed(customers, u"Code").Comment(), u"Shown on invoices");
  EXPECT_TRUE(FieldNamed(customers, u"Email").IsUnique());
  EXPECT_FALSE(FieldNamed(customers, u"CustomerId").IsUnique());
  EXPECT_EQ(FieldNamed(customers, u"Balance").DefaultValue(), u"0.0000");
  EXPECT_EQ(FieldNamed(customers, u"Email").DefaultValue(),
            u"");  // DEFAULT NULL, as MariaDB writes it
  EXPECT_EQ(FieldNamed(Named(schema.tables, u"Orders"), u"PlacedAt").DefaultValue(),
            u"current_timestamp()");

  const CTable& all = Named(schema.tables, u"AllTypes");
  EXPECT_EQ(FieldNamed(all, u"Flag").NativeType(), u"tinyint(1)");
  EXPECT_EQ(FieldNamed(all, u"Id").NativeType(), u"bigint(20) unsigned");
  EXPECT_EQ(FieldNamed(all, u"Moment").NativeType(), u"datetime(3)");
  EXPECT_FALSE(FieldNamed(all, u"Shape").IsArray());

  EXPECT_EQ(Named(schema.views, u"CustomerOrders").Comment(), u"");
  const CProc& total = Named(schema.procedures, u"OrderTotal");
  EXPECT_EQ(total.ReturnType(), u"decimal(19,4)");
  const CProc& place = Named(schema.procedures, u"PlaceOrder");
  EXPECT_EQ(place.ReturnType(), u"");
  EXPECT_EQ(place.Comment(), u"Places an order for a customer");
  EXPECT_EQ(FieldNamed(place, u"p_total").NativeType(), u"decimal(19,4)");
}

// Databases whose names need quoting, a routine of each kind under one
// name, and names that are no ASCII.
TEST(MariaDBSourceTest, ReadsOnlyTheNamedDatabasesPassedAsData) {
  const std::string weird = "we'ird, \"x\"\\";
  ExecuteMariaDBSql(R"SQL(
    DROP DATABASE IF EXISTS `we'ird, "x"\`; DROP DATABASE IF EXISTS names_other;
    CREATE DATABASE `we'ird, "x"\`; CREATE DATABASE names_other;
    CREATE TABLE `we'ird, "x"\`.`café` (`año` int);
    CREATE TABLE names_other.u (b int);
    CREATE FUNCTION names_other.twice(a int) RETURNS int DETERMINISTIC RETURN a * 2;
    CREATE PROCEDURE names_other.twice() SELECT 1;)SQL");
  Schema one = ReadMariaDB(TestMariaDBServer().SocketUri(), {weird});
  EXPECT_THAT(DescribeObjects(one.tables), ElementsAre(weird + ".café TABLE"));
  EXPECT_THAT(DescribeFields(*one.tables[0]), ElementsAre("año int 3 4 10 0 null"));

  Schema both = ReadMariaDB(TestMariaDBServer().SocketUri(), {"names_other", weird});
  EXPECT_THAT(DescribeObjects(both.tables),
              ElementsAre("names_other.u TABLE", weird + ".café TABLE"));
  EXPECT_THAT(DescribeObjects(both.procedures),
              ElementsAre("names_other.twice FUNCTION", "names_other.twice PROCEDURE"));
  EXPECT_THAT(DescribeFields(*both.procedures[0]), ElementsAre("a int 3 4 10 0 null in"));
  EXPECT_THAT(DescribeFields(*both.procedures[1]), IsEmpty());

  for (const char* hostile :
       {"names_other' OR '1'='1", "names_other') OR (1=1", "%", "names_other`"}) {
    Schema none = ReadMariaDB(TestMariaDBServer().SocketUri(), {hostile});
    EXPECT_THAT(none.tables, IsEmpty()) << hostile;
    EXPECT_THAT(none.procedures, IsEmpty()) << hostile;
  }

  // Without a database in the URI: every database but the system ones.
  Schema all = ReadMariaDB("mysql://root@localhost?socket=" + TestMariaDBServer().socket, {});
  std::set<std::u16string> owners;
  for (const auto& table : all.tables) owners.insert(table->Owner());
  EXPECT_THAT(owners, IsSupersetOf(std::vector<std::u16string>{u"names_other", FromUtf8(weird),
                                                               u"wendro_sales", u"wendro_sample"}));
  for (const char16_t* system : {u"mysql", u"information_schema", u"performance_schema", u"sys"}) {
    EXPECT_EQ(owners.count(system), 0u) << ToUtf8(system);
  }
  EXPECT_FALSE(all.database.has_value());
  ExecuteMariaDBSql("DROP DATABASE `we'ird, \"x\"\\`; DROP DATABASE names_other;");
}

// A port where nothing listens: one the system gave out and took back.
std::string ClosedPort() {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  close(listener);
  return std::to_string(ntohs(address.sin_port));
}

TEST(MariaDBSourceTest, ReadsInTheSameNumberOfQueriesWhateverTheTableCount) {
  const test_support::MariaDBServer& server = TestMariaDBServer();
  std::string many = "DROP DATABASE IF EXISTS count_many; CREATE DATABASE count_many;";
  for (int i = 0; i < 40; ++i)
    many += "CREATE TABLE count_many.t" + std::to_string(i) + " (a int, b varchar(9));";
  ExecuteMariaDBSql(many +
                    "DROP DATABASE IF EXISTS count_one; CREATE DATABASE count_one;"
                    "CREATE TABLE count_one.t (a int);");
  int queries[2] = {};
  const char* databases[2] = {"count_one", "count_many"};
  for (int i = 0; i < 2; ++i) {
    test_support::CuttingProxy proxy(server.port, 1000, test_support::WireProtocol::kMariaDB);
    Schema schema = ReadMariaDB(server.TcpUri(server.login_user, server.password,
                                              std::to_string(proxy.Port()), databases[i]),
                                {});
    EXPECT_EQ(schema.tables.size(), i == 0 ? 1u : 40u);
    queries[i] = proxy.QueriesSeen();
  }
  EXPECT_EQ(queries[0], queries[1]);
  EXPECT_LE(queries[1], 7);
  ExecuteMariaDBSql("DROP DATABASE count_many; DROP DATABASE count_one;");
}

// Logging in with passwords that hold every character a URI, a SQL literal
// or an option file treats specially, from each place the password comes.
// Each test makes its own accounts, since tests run side by side.
class MariaDBPasswordTest : public ::testing::Test {
 protected:
  static constexpr const char* kHostile[] = {"with blanks and 'quotes\" too", "@:/?#&=%\\",
                                             "%41%zz", "#semi;colon"};

  // Accounts PREFIX0, PREFIX1, ... with the passwords of kHostile.
  static void CreateUsers(const std::string& prefix) {
    std::string sql;
    for (std::size_t i = 0; i < std::size(kHostile); ++i) {
      std::string user = prefix + std::to_string(i);
      sql += "DROP USER IF EXISTS " + user + "; CREATE USER " + user + "@'%' IDENTIFIED BY " +
             MariaDBLiteral(kHostile[i]) + "; GRANT SELECT ON wendro_sample.* TO " + user + "@'%';";
    }
    ExecuteMariaDBSql(sql);
  }
  void TearDown() override { unsetenv("MYSQL_PWD"); }

  static std::string UriWithoutPassword(const std::string& user, const std::string& query = "") {
    return "mysql://" + user + "@127.0.0.1:" + TestMariaDBServer().port + "/wendro_sample" + query;
  }
};

TEST_F(MariaDBPasswordTest, TakesThePasswordFromTheUriTheEnvironmentOrTheOptionFile) {
  CreateUsers("hostile");
  for (std::size_t i = 0; i < std::size(kHostile); ++i) {
    const std::string user = "hostile" + std::to_string(i), password = kHostile[i];
    EXPECT_EQ(ReadMariaDB(TestMariaDBServer().TcpUri(user, password), {}).tables.size(), 6u)
        << password;

    setenv("MYSQL_PWD", password.c_str(), 1);
    EXPECT_EQ(ReadMariaDB(UriWithoutPassword(user), {}).tables.size(), 6u) << password;
    unsetenv("MYSQL_PWD");

    auto file =
        std::filesystem::temp_directory_path() / ("wendro-my-" + std::to_string(getpid()) + ".cnf");
    std::string quoted;
    for (char c : password)
      quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    std::ofstream(file) << "[client]\npassword=\"" << quoted << "\"\n";
    chmod(file.c_str(), 0600);
    EXPECT_EQ(
        ReadMariaDB(UriWithoutPassword(user, "?option-file=" + file.string()), {}).tables.size(),
        6u)
        << password;
    std::filesystem::remove(file);
  }
}

TEST_F(MariaDBPasswordTest, AWrongPasswordIsReportedWithTheServerAndWithoutThePassword) {
  CreateUsers("wrong");
  for (const char* hostile : kHostile) {
    const std::string wrong = std::string(hostile) + "x";
    std::string message = ReadError(TestMariaDBServer().TcpUri("wrong0", wrong));
    EXPECT_THAT(message, HasSubstr("cannot connect to the MySQL server at 127.0.0.1:" +
                                   TestMariaDBServer().port));
    EXPECT_THAT(message, HasSubstr("Access denied"));
    EXPECT_THAT(message, Not(HasSubstr(wrong)));
    EXPECT_THAT(message, Not(HasSubstr(test_support::PercentEncoded(wrong))));

    setenv("MYSQL_PWD", wrong.c_str(), 1);
    message = ReadError(UriWithoutPassword("wrong1"));
    EXPECT_THAT(message, HasSubstr("Access denied"));
    EXPECT_THAT(message, Not(HasSubstr(wrong)));
  }
}

TEST(MariaDBSourceErrorTest, NamesTheServerSaysWhatToCheckAndNeverQuotesThePassword) {
  const test_support::MariaDBServer& server = TestMariaDBServer();
  struct Case {
    std::string uri;
    std::vector<std::string> expected;
  };
  const std::string closed = ClosedPort();
  const Case cases[] = {
      {"mariadb://ann:Secret-1@127.0.0.1:" + closed + "/shop",
       {"cannot connect to the MariaDB server at 127.0.0.1:" + closed + ", database \"shop\"",
        "check the host"}},
      {"mysql://root@localhost/shop?socket=/nonexistent/mariadb.sock",
       {"cannot connect to the MySQL server at socket /nonexistent/"}},
      {server.SocketUri("no_such_database"), {"Unknown database 'no_such_database'"}},
      {"mysql://ann:Sec/ret-1@db01/shop", {"URI is not valid: the port", "percent-encoded"}},
      {"mysql://ann:Sec#ret-1@db01/shop", {"URI is not valid"}},
      {"mysql://ann:Secret-1%zz@db01/shop", {"password has a '%'"}},
      {"mysql://ann:Secret-1@db01/sh/op", {"database name holds"}},
      {"mysql://ann@db01/shop?password=Secret-1",
       {"may only set socket, option-file and option-group"}},
  };
  for (const Case& c : cases) {
    std::string message = ReadError(c.uri);
    for (const std::string& part : c.expected) EXPECT_THAT(message, HasSubstr(part)) << c.uri;
    EXPECT_THAT(message, Not(HasSubstr("ret-1"))) << c.uri;
  }
}

TEST(MariaDBSourceErrorTest, AConnectionLostWhileReadingIsAnError) {
  const test_support::MariaDBServer& server = TestMariaDBServer();
  test_support::CuttingProxy proxy(server.port, 1, test_support::WireProtocol::kMariaDB);
  std::string message =
      ReadError(server.TcpUri(server.login_user, server.password, std::to_string(proxy.Port())));
  EXPECT_THAT(message, HasSubstr("lost the connection to the MySQL server at 127.0.0.1:" +
                                 std::to_string(proxy.Port())));
  EXPECT_THAT(message, Not(HasSubstr(server.password)));
}

}  // namespace
}  // namespace wendro::sources
