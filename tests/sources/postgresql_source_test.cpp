#include "sources/postgresql_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "schema_description.h"
#include "support/cutting_proxy.h"
#include "support/postgresql_server.h"
#include "support/scratch_database.h"
#include "support/temp_folder.h"

namespace wendro::sources {
namespace {

using test_support::DescribeField;
using test_support::DescribeFields;
using test_support::DescribeObjects;
using test_support::ScratchDatabase;
using test_support::TestServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The message of the SourceError that reading `connection` throws.
std::string ReadError(const std::string& connection, const std::vector<std::string>& schemas = {}) {
  try {
    ReadPostgreSQL(connection, schemas);
  } catch (const SourceError& error) {
    return error.what();
  }
  ADD_FAILURE() << "reading " << connection << " did not fail";
  return "";
}

TEST(PostgreSQLSourceTest, ReadsTheSampleTablesInSchemaAndNameOrder) {
  Schema schema = ReadPostgreSQL(TestServer().Conninfo(), {});
  EXPECT_THAT(DescribeObjects(schema.tables),
              ElementsAre("public.customers TABLE", "public.order lines TABLE",
                          "public.orders TABLE", "public.products TABLE", "sales.regions TABLE"));
  EXPECT_THAT(DescribeObjects(schema.views), ElementsAre("public.customer_orders VIEW"));
  EXPECT_THAT(DescribeObjects(schema.procedures),
              ElementsAre("public.close_order PROCEDURE", "public.order_total FUNCTION"));
  EXPECT_EQ(schema.database, u"wendro_sample");
  EXPECT_EQ(schema.server, FromUtf8(TestServer().host));
}

TEST(PostgreSQLSourceTest, MapsEveryColumnTypeWithTheCatalogsSizes) {
  Schema schema = ReadPostgreSQL(TestServer().Conninfo(), {});
  ASSERT_EQ(schema.tables.size(), 5u);
  EXPECT_THAT(DescribeFields(*schema.tables[0]),
              ElementsAre("id int 3 4 10 0 pk identity", "name varchar 200 50 0 0",
                          "email varchar 200 100 0 0 null", "country char 129 2 0 0",
                          "notes text 201 2147483647 0 0 null", "active bit 11 1 1 0",
                          "created datetime 135 8 23 3"));
  EXPECT_THAT(DescribeFields(*schema.tables[1]),
              ElementsAre("order_id int 3 4 10 0 pk", "line_no smallint 2 2 5 0 pk",
                          "product_id int 3 4 10 0", "quantity int 3 4 10 0",
                          "unit price numeric 131 19 10 4 null", "serial_no bigint 20 8 19 0 null",
                          "extra jsonb 201 2147483647 0 0 null"));
  EXPECT_THAT(DescribeFields(*schema.tables[2]),
              ElementsAre("id int 3 4 10 0 pk identity", "customer_id int 3 4 10 0",
                          "ordered datetime 135 8 23 3", "shipped date 133 6 10 0 null",
                          "total numeric 131 19 12 0 null"));
  EXPECT_THAT(DescribeFields(*schema.tables[3]),
              ElementsAre("id int 3 4 10 0 pk identity", "code uniqueidentifier 72 16 0 0",
                          "name varchar 200 80 0 0", "price numeric 131 19 18 2",
                          "list_price money 6 8 19 4 null", "weight real 4 4 7 0 null",
                          "rating float 5 8 15 0 null", "stock smallint 2 2 5 0",
                          "picture varbinary 205 2147483647 0 0 null"));
  EXPECT_THAT(DescribeFields(*schema.tables[4]),
              ElementsAre("code char 129 3 0 0 pk", "name varchar 200 40 0 0"));
  EXPECT_EQ(schema.tables[4]->Owner(), u"sales");
  EXPECT_EQ(schema.tables[0]->CreateDate(), u"");
}

TEST(PostgreSQLSourceTest, ReadsViewColumnsAndRoutineParametersWithTheirModes) {
  Schema schema = ReadPostgreSQL(TestServer().Conninfo(), {});
  ASSERT_EQ(schema.views.size(), 1u);
  EXPECT_THAT(DescribeFields(*schema.views[0]),
              ElementsAre("name varchar 200 50 0 0 null", "order_id int 3 4 10 0 null",
                          "total numeric 131 19 12 0 null"));
  ASSERT_EQ(schema.procedures.size(), 2u);
  EXPECT_THAT(DescribeFields(*schema.procedures[0]), ElementsAre("p_order int 3 4 10 0 null in"));
  EXPECT_THAT(
      DescribeFields(*schema.procedures[1]),
      ElementsAre("p_order int 3 4 10 0 null in", "p_discount numeric 131 19 18 0 null inout",
                  "p_total numeric 131 19 18 0 null out"));
}

TEST(PostgreSQLSourceTest, ReadsOnlyTheNamedSchemasPassedAsData) {
  ScratchDatabase db("pg_schema_names", R"SQL(
    CREATE SCHEMA "we""ird, {x}\";  CREATE TABLE "we""ird, {x}\".t (a int);
    CREATE SCHEMA other;             CREATE TABLE other.u (b int);
    CREATE FUNCTION other.f() RETURNS int LANGUAGE sql AS 'SELECT 1';)SQL");
  Schema weird = ReadPostgreSQL(db.Conninfo(), {"we\"ird, {x}\\"});
  EXPECT_THAT(DescribeObjects(weird.tables), ElementsAre("we\"ird, {x}\\.t TABLE"));
  EXPECT_THAT(weird.procedures, IsEmpty());

  Schema both = ReadPostgreSQL(db.Conninfo(), {"other", "we\"ird, {x}\\"});
  EXPECT_THAT(DescribeObjects(both.tables), ElementsAre("other.u TABLE", "we\"ird, {x}\\.t TABLE"));
  EXPECT_THAT(DescribeObjects(both.procedures), ElementsAre("other.f FUNCTION"));

  for (const char* hostile : {"other') OR true --", "x}\",\"other", "*"}) {
    Schema none = ReadPostgreSQL(db.Conninfo(), {hostile});
    EXPECT_THAT(none.tables, IsEmpty()) << hostile;
    EXPECT_THAT(none.procedures, IsEmpty()) << hostile;
  }
}

TEST(PostgreSQLSourceTest, DescribesUnusualColumnsAndLeavesExtensionsOut) {
  ScratchDatabase db("pg_unusual", R"SQL(
    CREATE EXTENSION citext;
    CREATE DOMAIN short_name AS varchar(12);
    CREATE TABLE empty ();
    CREATE TABLE odd (
      code short_name NOT NULL, anything varchar, blob bytea, tags integer[], price numeric,
      rounded numeric(5,-2), counter bigserial, nick citext);
    ALTER TABLE odd DROP COLUMN price;
    CREATE TABLE parted (id int PRIMARY KEY) PARTITION BY RANGE (id);
    CREATE MATERIALIZED VIEW totals AS SELECT count(*)::int AS n FROM odd;
    CREATE FUNCTION twice(a int) RETURNS int LANGUAGE sql AS 'SELECT a * 2';
    CREATE FUNCTION twice(a text) RETURNS text LANGUAGE sql AS 'SELECT a || a';
    CREATE FUNCTION rows_of(n int) RETURNS TABLE (k int) LANGUAGE sql AS 'SELECT 1';
    CREATE FUNCTION sum_all(VARIADIC xs int[]) RETURNS int LANGUAGE sql AS 'SELECT 1';
    CREATE FUNCTION nothing() RETURNS int LANGUAGE sql AS 'SELECT 1';)SQL");
  Schema schema = ReadPostgreSQL(db.Conninfo(), {});
  EXPECT_THAT(DescribeObjects(schema.tables),
              ElementsAre("public.empty TABLE", "public.odd TABLE", "public.parted TABLE"));
  EXPECT_THAT(DescribeFields(*schema.tables[0]), IsEmpty());
  EXPECT_THAT(DescribeFields(*schema.tables[1]),
              ElementsAre("code varchar 200 12 0 0", "anything varchar 201 2147483647 0 0 null",
                          "blob varbinary 205 2147483647 0 0 null", "tags int[] 8195 4 10 0 null",
                          "rounded numeric 131 19 5 -2 null", "counter bigint 20 8 19 0 identity",
                          "nick citext 12 16 0 0 null"));
  EXPECT_THAT(DescribeObjects(schema.views), ElementsAre("public.totals VIEW"));
  EXPECT_THAT(
      DescribeObjects(schema.procedures),
      ElementsAre("public.nothing FUNCTION", "public.rows_of FUNCTION", "public.sum_all FUNCTION",
                  "public.twice FUNCTION", "public.twice FUNCTION"));
  EXPECT_THAT(DescribeFields(*schema.procedures[0]), IsEmpty());
  EXPECT_THAT(DescribeFields(*schema.procedures[1]),
              ElementsAre("n int 3 4 10 0 null in", "k int 3 4 10 0 null out"));
  EXPECT_THAT(DescribeFields(*schema.procedures[2]), ElementsAre("xs int[] 8195 4 10 0 null in"));
  EXPECT_THAT(DescribeFields(*schema.procedures[3]), ElementsAre("a int 3 4 10 0 null in"));
  EXPECT_THAT(DescribeFields(*schema.procedures[4]),
              ElementsAre("a text 201 2147483647 0 0 null in"));
}

// The model's members on a forum and issue tracker (tests/servers).
class PostgreSQLModelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string sql =
        testing::ReadFileBytes(std::string(WENDRO_SERVER_FILES) + "/model_postgresql.sql").value();
    // Each test runs in a process of its own, maybe at the same time as
    // the others: each has a database of its own.
    db_ = new ScratchDatabase("pg_model_" + std::to_string(getpid()), sql);
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  static const CTable& TableNamed(const Schema& schema, const char16_t* owner,
                                  const char16_t* name) {
    for (const auto& table : schema.tables) {
      if (table->Owner() == owner && table->Name() == name) return *table;
    }
    throw std::runtime_error("no table " + ToUtf8(name));
  }
  static const CField& Field(const CDescriptor& d, const char16_t* name) {
    for (std::size_t i = 1; i <= d.Fields()->Size(); ++i) {
      if ((*d.Fields()->At(static_cast<int32_t>(i)))->Name() == name)
        return **d.Fields()->At(static_cast<int32_t>(i));
    }
    throw std::runtime_error("no field " + ToUtf8(name));
  }
  static ScratchDatabase* db_;
};
ScratchDatabase* PostgreSQLModelTest::db_ = nullptr;

// Partitions and the extension's objects are left out; a materialized view
// is a view; the same name in two schemas is two tables.
TEST_F(PostgreSQLModelTest, ListsParentsNotPartitionsAndLeavesExtensionsOut) {
  Schema schema = ReadPostgreSQL(db_->Conninfo(), {});
  EXPECT_THAT(DescribeObjects(schema.tables),
              ElementsAre("archive.issues TABLE", "public.events TABLE", "public.issues TABLE",
                          "public.members TABLE", "public.projects TABLE"));
  EXPECT_THAT(DescribeObjects(schema.views),
              ElementsAre("public.open_issues VIEW", "public.points_by_owner VIEW"));
  EXPECT_THAT(
      DescribeObjects(schema.procedures),
      ElementsAre("public.close_issue PROCEDURE", "public.open_count FUNCTION",
                  "public.score FUNCTION", "public.score FUNCTION", "public.tags_of FUNCTION"));
  Schema with_extensions = ReadPostgreSQL(db_->Conninfo(), {}, true);
  EXPECT_GT(with_extensions.procedures.size(), 20u);  // citext's functions
}

TEST_F(PostgreSQLModelTest, ReadsTypesDefaultsCommentsAndComputedColumns) {
  Schema schema = ReadPostgreSQL(db_->Conninfo(), {});
  const CTable& members = TableNamed(schema, u"public", u"members");
  const CTable& issues = TableNamed(schema, u"public", u"issues");
  EXPECT_EQ(members.Comment(), u"People who post");
  const CField& nick = Field(members, u"nick");
  EXPECT_EQ(DescribeField(nick), "nick varchar 200 20 0 0");  // the domain's base type
  EXPECT_EQ(nick.NativeType(), u"handle");
  EXPECT_EQ(nick.Comment(), u"Shown beside each post");
  EXPECT_TRUE(nick.IsUnique());
  EXPECT_TRUE(Field(members, u"badge").IsUnique());
  EXPECT_FALSE(Field(members, u"email").IsUnique());  // its unique index is on an expression
  EXPECT_EQ(Field(members, u"joined").DefaultValue(), u"CURRENT_DATE");
  EXPECT_EQ(DescribeField(Field(members, u"joined")), "joined date 133 6 10 0");

  const CField& state = Field(issues, u"state");
  EXPECT_EQ(DescribeField(state), "state status 200 16 0 0");
  EXPECT_EQ(state.EnumValues(), (std::vector<Text>{u"open", u"in progress", u"closed, for good"}));
  EXPECT_EQ(state.DefaultValue(), u"'open'::status");
  const CField& labels = Field(issues, u"labels");
  EXPECT_EQ(DescribeField(labels), "labels text[] 8393 2147483647 0 0");
  EXPECT_TRUE(labels.IsArray());
  EXPECT_EQ(labels.NativeType(), u"text[]");
  EXPECT_EQ(Field(issues, u"points").NativeType(), u"numeric(5,1)");
  EXPECT_EQ(DescribeField(Field(issues, u"estimate")), "estimate interval 200 49 0 0 null");
  EXPECT_EQ(DescribeField(Field(issues, u"address")), "address inet 200 43 0 0 null");
  const CField& size_class = Field(issues, u"size_class");
  EXPECT_TRUE(size_class.IsComputed());
  EXPECT_EQ(size_class.DefaultValue(), u"");  // a generation expression is no default
  EXPECT_EQ(size_class.Comment(), u"Worked out from the points");
  EXPECT_FALSE(Field(issues, u"id").IsComputed());
  EXPECT_TRUE(Field(issues, u"id").IsIdentity());

  ASSERT_EQ(issues.Checks().size(), 2u);
  EXPECT_EQ(issues.Checks()[0]->Name(), u"issues_points_check");
  EXPECT_EQ(issues.Checks()[0]->Expression(), u"points >= 0::numeric");
  EXPECT_EQ(issues.Checks()[1]->Name(), u"title_or_parent");

  const CView& open = *schema.views.at(0);
  EXPECT_EQ(open.Comment(), u"Issues not yet closed");
}

TEST_F(PostgreSQLModelTest, ReadsForeignKeysBothWaysAndIndexes) {
  Schema schema = ReadPostgreSQL(db_->Conninfo(), {});
  const CTable& members = TableNamed(schema, u"public", u"members");
  const CTable& projects = TableNamed(schema, u"public", u"projects");
  const CTable& issues = TableNamed(schema, u"public", u"issues");
  ASSERT_EQ(issues.ForeignKeys().size(), 3u);  // by name
  const CForeignKey& to_project = *issues.ForeignKeys()[0];
  EXPECT_EQ(to_project.Name(), u"issues_owner_id_code_fkey");
  EXPECT_EQ(to_project.Columns(), (std::vector<Text>{u"owner_id", u"code"}));
  EXPECT_EQ(to_project.ReferencedColumns(), (std::vector<Text>{u"owner_id", u"code"}));
  EXPECT_EQ(to_project.UpdateRule(), u"CASCADE");
  EXPECT_EQ(to_project.DeleteRule(), u"NO ACTION");
  const CForeignKey& to_members = *issues.ForeignKeys()[1];
  EXPECT_EQ(to_members.Name(), u"issues_owner_id_fkey");
  EXPECT_EQ(to_members.ReferencedTable(), u"members");
  const CForeignKey& to_parent = *issues.ForeignKeys()[2];
  EXPECT_EQ(to_parent.ReferencedTable(), u"issues");
  EXPECT_EQ(to_parent.DeleteRule(), u"SET NULL");
  EXPECT_EQ(to_parent.Owner(), u"public");
  EXPECT_EQ(to_parent.Table(), u"issues");

  // owner_id is in two keys; its field names the first by name.
  const CField& owner = Field(issues, u"owner_id");
  EXPECT_EQ(owner.ForeignKey(), u"issues_owner_id_code_fkey");
  EXPECT_EQ(owner.ForeignTable(), u"projects");
  EXPECT_EQ(owner.ForeignField(), u"owner_id");
  EXPECT_EQ(Field(issues, u"code").ForeignTable(), u"projects");
  EXPECT_EQ(Field(issues, u"code").ForeignField(), u"code");
  EXPECT_EQ(Field(issues, u"parent_id").ForeignOwner(), u"public");

  // Referencing keys come in schema order; a partition's copy of its
  // parent's key is no key of its own.
  std::vector<std::string> referencing;
  for (const auto& key : members.ReferencedBy())
    referencing.push_back(ToUtf8(key->Table() + u"." + key->Name()));
  EXPECT_THAT(referencing,
              ElementsAre("issues.issues_owner_id_fkey", "projects.projects_owner_id_fkey"));
  std::vector<std::string> on_issues;
  for (const auto& key : issues.ReferencedBy()) on_issues.push_back(ToUtf8(key->Table()));
  EXPECT_THAT(on_issues, ElementsAre("events", "issues"));
  EXPECT_EQ(projects.ReferencedBy().size(), 1u);

  std::vector<std::string> indexes;
  for (const auto& index : members.Indexes()) {
    std::string columns;
    for (const Text& c : index->Columns()) columns += " " + ToUtf8(c);
    indexes.push_back(ToUtf8(index->Name()) + (index->IsPrimary() ? " primary" : "") +
                      (index->IsUnique() ? " unique" : "") + columns);
  }
  EXPECT_THAT(indexes,
              ElementsAre("members_badge unique badge", "members_email unique lower(email)",
                          "members_nick_key unique nick", "members_pkey primary unique id"));
}

TEST_F(PostgreSQLModelTest, NamesEveryParameterAndGivesFunctionResults) {
  Schema schema = ReadPostgreSQL(db_->Conninfo(), {});
  ASSERT_EQ(schema.procedures.size(), 5u);
  EXPECT_EQ(schema.procedures[0]->ReturnType(), u"");
  EXPECT_EQ(schema.procedures[1]->ReturnType(), u"TABLE(owner_id integer, n bigint)");
  EXPECT_EQ(schema.procedures[1]->Comment(), u"Open issues per owner");
  EXPECT_THAT(DescribeFields(*schema.procedures[1]),
              ElementsAre("owner_id int 3 4 10 0 null out", "n bigint 20 8 19 0 null out"));
  EXPECT_EQ(schema.procedures[2]->ReturnType(), u"numeric");
  EXPECT_THAT(DescribeFields(*schema.procedures[3]),
              ElementsAre("owner int 3 4 10 0 null in", "total numeric 131 19 18 0 null out",
                          "cap int 3 4 10 0 null inout"));
  EXPECT_EQ(schema.procedures[3]->ReturnType(), u"record");
  EXPECT_THAT(DescribeFields(*schema.procedures[4]),
              ElementsAre("$1 bigint 20 8 19 0 null in", "column1 text 201 2147483647 0 0 null out",
                          "n int 3 4 10 0 null out"));
  EXPECT_EQ(schema.procedures[4]->ReturnType(), u"SETOF record");
}

TEST(PostgreSQLSourceTest, ReadsNamesAsUnicodeWhateverTheDatabaseEncoding) {
  ScratchDatabase db("pg_latin1", "CREATE TABLE \"café\" (\"año\" int)",
                     "ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
  for (const std::string& connection : {db.Conninfo(), db.Conninfo() + " client_encoding=LATIN1"}) {
    Schema schema = ReadPostgreSQL(connection, {});
    ASSERT_EQ(schema.tables.size(), 1u);
    EXPECT_EQ(schema.tables[0]->Name(), u"café") << connection;
    EXPECT_EQ(schema.tables[0]->Fields()->Item(1)->Name(), u"año") << connection;
  }
}

// Logging in with a password, from each place libpq takes one.
class PasswordTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("PGPASSWORD");
    unsetenv("PGPASSFILE");
  }
  std::string UriWithoutPassword() const {
    return "postgresql://" + TestServer().login_user + "@127.0.0.1:" + TestServer().port + "/" +
           TestServer().database;
  }
};

TEST_F(PasswordTest, TakesThePasswordFromTheUriTheEnvironmentOrThePasswordFile) {
  EXPECT_EQ(ReadPostgreSQL(TestServer().LoginUri(TestServer().password), {}).tables.size(), 5u);

  setenv("PGPASSWORD", TestServer().password.c_str(), 1);
  EXPECT_EQ(ReadPostgreSQL(UriWithoutPassword(), {}).tables.size(), 5u);
  unsetenv("PGPASSWORD");

  auto file =
      std::filesystem::temp_directory_path() / ("wendro-pgpass-" + std::to_string(getpid()));
  std::ofstream(file) << "127.0.0.1:" << TestServer().port << ":*:" << TestServer().login_user
                      << ":" << TestServer().password << "\n";
  chmod(file.c_str(), 0600);
  setenv("PGPASSFILE", file.c_str(), 1);
  EXPECT_EQ(ReadPostgreSQL(UriWithoutPassword(), {}).tables.size(), 5u);
  std::filesystem::remove(file);
}

TEST_F(PasswordTest, AWrongPasswordIsReportedWithTheServerAndWithoutThePassword) {
  std::string message = ReadError(TestServer().LoginUri("Wr0ng-Secret"));
  EXPECT_THAT(message, HasSubstr("127.0.0.1:" + TestServer().port));
  EXPECT_THAT(message, HasSubstr("password authentication failed"));
  EXPECT_THAT(message, Not(HasSubstr("Wr0ng-Secret")));

  setenv("PGPASSWORD", "Env-Secret", 1);
  message = ReadError(UriWithoutPassword());
  EXPECT_THAT(message, HasSubstr("password authentication failed"));
  EXPECT_THAT(message, Not(HasSubstr("Env-Secret")));
}

TEST(PostgreSQLSourceErrorTest, NamesTheServerAndSaysWhatToCheck) {
  struct Case {
    std::string connection;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"host=/nonexistent/wendro port=5999 dbname=shop connect_timeout=2",
       {"cannot connect to the PostgreSQL server at /nonexistent/wendro:5999, database \"shop\"",
        "check the host"}},
      {TestServer().Conninfo("no_such_database"), {"database \"no_such_database\" does not exist"}},
      {"postgresql://ann:p%zzss@localhost/shop",
       {"connection text is not valid", "postgresql:// URI"}},
      {"host=localhost password='unclosed", {"connection text is not valid"}},
      // libpq's own message would name "horse", a word of the password.
      {"host=127.0.0.1 port=1 user=ann password=correct horse battery staple",
       {"connection text is not valid", "in single quotes"}},
      // An unencoded "@" or "/" would make the rest of the password a host.
      {"postgresql://ann:p@Zyx/Qwv@localhost/shop", {"connection text is not valid", "%40 for @"}},
  };
  for (const Case& c : cases) {
    std::string message = ReadError(c.connection);
    for (const std::string& part : c.expected)
      EXPECT_THAT(message, HasSubstr(part)) << c.connection;
    for (const char* piece : {"p%zzss", "unclosed", "horse", "battery", "staple", "Zyx", "Qwv"}) {
      EXPECT_THAT(message, Not(HasSubstr(piece))) << c.connection;
    }
  }
}

TEST(PostgreSQLSourceErrorTest, AConnectionLostWhileReadingIsAnError) {
  test_support::CuttingProxy proxy(TestServer().port, 1);
  std::string uri = "postgresql://" + TestServer().login_user + ":" + TestServer().password +
                    "@127.0.0.1:" + std::to_string(proxy.Port()) + "/" + TestServer().database +
                    "?sslmode=disable&gssencmode=disable";
  std::string message = ReadError(uri);
  EXPECT_THAT(message, HasSubstr("lost the connection to the PostgreSQL server at 127.0.0.1:" +
                                 std::to_string(proxy.Port())));
  EXPECT_THAT(message, Not(HasSubstr(TestServer().password)));
}

}  // namespace
}  // namespace wendro::sources
