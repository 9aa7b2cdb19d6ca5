// The SQLite reader on real databases: order, column facts, identity, bad files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sources/open_database.h"
#include "sources/sqlite_source.h"
#include "support/text_printing.h"

namespace wendro::sources {
namespace {

namespace fs = std::filesystem;

class SqliteSource : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart runs of the same test from other builds.
    dir_ = fs::path(::testing::TempDir()) /
           ("sqlite_source_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string MakeDatabase(const char* sql, const char* file = "shop.db") {
    std::string path = (dir_ / file).string();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
    return path;
  }

  fs::path dir_;
};

const CField& FieldOf(const CDescriptor& d, int32_t position) {
  return **d.Fields()->At(position);
}

TEST_F(SqliteSource, TablesAndViewsInSchemaOrderColumnsInDeclaredOrder) {
  std::string path = MakeDatabase(
      "create table Zeta (b int, a int);"
      "create table Alpha (id integer primary key autoincrement, [Full Name] nvarchar(100));"
      "create index ix on Zeta(a);"
      "create view Beta as select a, b from Zeta;");
  Schema schema = ReadDatabase(path, {});
  ASSERT_EQ(schema.tables.size(), 2u);
  EXPECT_EQ(schema.tables[0]->Name(), u"Zeta");
  EXPECT_EQ(schema.tables[1]->Name(), u"Alpha");
  EXPECT_EQ(schema.tables[0]->TypeTable(), u"TABLE");
  EXPECT_EQ(FieldOf(*schema.tables[0], 1).Name(), u"b");
  EXPECT_EQ(FieldOf(*schema.tables[1], 2).Name(), u"Full Name");
  ASSERT_EQ(schema.views.size(), 1u);
  EXPECT_EQ(schema.views[0]->Name(), u"Beta");
  EXPECT_EQ(schema.views[0]->TypeView(), u"VIEW");
  EXPECT_EQ(schema.views[0]->Fields()->Size(), 2u);
  EXPECT_EQ(schema.database, u"shop");
}

TEST_F(SqliteSource, ColumnFacts) {
  std::string path = MakeDatabase(
      "create table T (Id INTEGER PRIMARY KEY, Name VARCHAR(50) NOT NULL, Price decimal(18,2),"
      " Paid money, Born datetime, Flag bit, Code uniqueidentifier, Odd clob, Free);");
  Schema schema = ReadSqlite(path);
  const CTable& t = *schema.tables.at(0);
  const struct {
    const char16_t* type;
    int16_t constant;
    int32_t size;
    int16_t precision, scale;
    bool pk, null, identity;
  } expected[] = {{u"int", 3, 4, 10, 0, true, false, true},
                  {u"varchar", 200, 50, 0, 0, false, false, false},
                  {u"decimal", 131, 19, 18, 2, false, true, false},
                  {u"money", 6, 8, 19, 4, false, true, false},
                  {u"datetime", 135, 8, 23, 3, false, true, false},
                  {u"bit", 11, 1, 1, 0, false, true, false},
                  {u"uniqueidentifier", 72, 16, 0, 0, false, true, false},
                  {u"clob", 201, 2147483647, 0, 0, false, true, false},
                  {u"", 205, 2147483647, 0, 0, false, true, false}};
  ASSERT_EQ(t.Fields()->Size(), std::size(expected));
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(expected)); ++i) {
    const CField& f = FieldOf(t, i + 1);
    const auto& e = expected[i];
    SCOPED_TRACE(ToUtf8(f.Name()));
    EXPECT_EQ(f.StringType(), e.type);
    EXPECT_EQ(f.ADOConstantValue(), e.constant);
    EXPECT_EQ(f.DefinedSize(), e.size);
    EXPECT_EQ(f.Precision(), e.precision);
    EXPECT_EQ(f.NumericScale(), e.scale);
    EXPECT_EQ(f.IsPK(), e.pk);
    EXPECT_EQ(f.IsNull(), e.null);
    EXPECT_EQ(f.IsIdentity(), e.identity);
  }
}

// The standard names that SQLite takes as declared read as their own type,
// never as a number; a name with no classic type is a variant.
TEST_F(SqliteSource, DeclaredNamesKeepTheirType) {
  std::string path = MakeDatabase(
      "create table T (a BOOLEAN, b DATE, c DATETIME, d TIMESTAMP, e UNSIGNED BIG INT, f DOUBLE "
      "PRECISION,"
      " g ANY, h JSON, i Time, j numeric(10, 2));");
  Schema schema = ReadSqlite(path);
  const CTable& t = *schema.tables.at(0);
  const struct {
    const char16_t* native;
    const char16_t* type;
    int16_t constant;
  } expected[] = {{u"BOOLEAN", u"boolean", 11},
                  {u"DATE", u"date", 133},
                  {u"DATETIME", u"datetime", 135},
                  {u"TIMESTAMP", u"timestamp", 135},
                  {u"UNSIGNED BIG INT", u"unsigned big int", 20},
                  {u"DOUBLE PRECISION", u"double precision", 5},
                  {u"ANY", u"any", 12},
                  {u"JSON", u"json", 12},
                  {u"Time", u"time", 134},
                  {u"numeric(10, 2)", u"numeric", 131}};
  ASSERT_EQ(t.Fields()->Size(), std::size(expected));
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(expected)); ++i) {
    const CField& f = FieldOf(t, i + 1);
    EXPECT_EQ(f.NativeType(), expected[i].native);
    EXPECT_EQ(f.StringType(), expected[i].type) << ToUtf8(f.Name());
    EXPECT_EQ(f.ADOConstantValue(), expected[i].constant) << ToUtf8(f.Name());
  }
}

// Keys of one and two columns, one pointing at its own table and one at a
// primary key it does not name, a column in two keys, unique constraints
// and indexes, defaults and generated columns.
TEST_F(SqliteSource, KeysIndexesDefaultsAndGeneratedColumns) {
  std::string path = MakeDatabase(
      "create table region (country text, code text, name text default 'none', primary key "
      "(country, code));"
      "create table office (id integer primary key, country text not null, code text,"
      " parent int references office on delete cascade, email text unique, badge int,"
      " label text generated always as (country || '-' || code) virtual,"
      " stamp int generated always as (id * 2) stored,"
      " foreign key (country, code) references region (country, code) on update set null,"
      " foreign key (country) references country_list (iso));"
      "create unique index office_badge on office (badge);"
      "create index office_pair on office (country, badge);"
      "create view office_names as select id, label from office;");
  Schema schema = ReadSqlite(path);
  const CTable& region = *schema.tables.at(0);
  const CTable& office = *schema.tables.at(1);
  EXPECT_EQ(FieldOf(region, 3).DefaultValue(), u"'none'");

  // Keys have no names in SQLite: they come in the order of their columns.
  ASSERT_EQ(office.ForeignKeys().size(), 3u);
  EXPECT_EQ(office.ForeignKeys()[0]->ReferencedTable(), u"country_list");
  const CForeignKey& parent = *office.ForeignKeys()[2];
  EXPECT_EQ(parent.Columns(), std::vector<Text>{u"parent"});
  EXPECT_EQ(parent.ReferencedTable(), u"office");
  EXPECT_EQ(parent.ReferencedColumns(), std::vector<Text>{u"id"});  // the key it does not name
  EXPECT_EQ(parent.DeleteRule(), u"CASCADE");
  EXPECT_EQ(parent.UpdateRule(), u"NO ACTION");
  const CForeignKey& place = *office.ForeignKeys()[1];
  EXPECT_EQ(place.Columns(), (std::vector<Text>{u"country", u"code"}));
  EXPECT_EQ(place.ReferencedColumns(), (std::vector<Text>{u"country", u"code"}));
  EXPECT_EQ(place.UpdateRule(), u"SET NULL");
  EXPECT_EQ(place.Table(), u"office");

  // country is in two keys: its field names the first.
  const CField& country = FieldOf(office, 2);
  EXPECT_EQ(country.ForeignTable(), u"country_list");
  EXPECT_EQ(country.ForeignField(), u"iso");
  EXPECT_EQ(FieldOf(office, 3).ForeignTable(), u"region");
  EXPECT_EQ(FieldOf(office, 3).ForeignField(), u"code");
  EXPECT_EQ(FieldOf(office, 4).ForeignTable(), u"office");
  EXPECT_EQ(FieldOf(office, 1).ForeignTable(), u"");

  // ReferencedBy holds the same key objects as the tables that hold them.
  ASSERT_EQ(region.ReferencedBy().size(), 1u);
  EXPECT_EQ(region.ReferencedBy()[0], office.ForeignKeys()[1]);
  ASSERT_EQ(office.ReferencedBy().size(), 1u);
  EXPECT_EQ(office.ReferencedBy()[0], office.ForeignKeys()[2]);

  const bool unique[] = {false, false, false, false, true, true, false, false};
  const bool computed[] = {false, false, false, false, false, false, true, true};
  ASSERT_EQ(office.Fields()->Size(), std::size(unique));
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(FieldOf(office, i + 1).IsUnique(), unique[i])
        << ToUtf8(FieldOf(office, i + 1).Name());
    EXPECT_EQ(FieldOf(office, i + 1).IsComputed(), computed[i])
        << ToUtf8(FieldOf(office, i + 1).Name());
  }
  ASSERT_EQ(office.Indexes().size(), 3u);  // by name; the integer key is the row id and has none
  EXPECT_EQ(office.Indexes()[0]->Name(), u"office_badge");
  EXPECT_EQ(office.Indexes()[1]->Columns(), (std::vector<Text>{u"country", u"badge"}));
  EXPECT_FALSE(office.Indexes()[1]->IsUnique());
  EXPECT_EQ(office.Indexes()[2]->Columns(), std::vector<Text>{u"email"});
  ASSERT_EQ(region.Indexes().size(), 1u);
  EXPECT_TRUE(region.Indexes()[0]->IsPrimary());
  EXPECT_FALSE(FieldOf(region, 1).IsUnique());

  ASSERT_EQ(schema.views.size(), 1u);
  EXPECT_EQ(schema.views[0]->Fields()->Size(), 2u);
}

// Only an integer key that is the row id is an identity.
TEST_F(SqliteSource, IdentityIsTheRowIdKeyOnly) {
  std::string path = MakeDatabase(
      "create table A (id integer primary key autoincrement);"
      "create table B (id integer, primary key (id));"
      "create table C (id integer primary key, x) without rowid;"
      "create table D (id integer primary key desc);"
      "create table E (id int primary key);"
      "create table F (a integer, b integer, primary key (a, b));");
  Schema schema = ReadSqlite(path);
  const bool identity[] = {true, true, false, false, false, false};
  ASSERT_EQ(schema.tables.size(), std::size(identity));
  for (std::size_t i = 0; i < std::size(identity); ++i) {
    EXPECT_EQ(FieldOf(*schema.tables[i], 1).IsIdentity(), identity[i]) << i;
    EXPECT_TRUE(FieldOf(*schema.tables[i], 1).IsPK()) << i;
    EXPECT_FALSE(FieldOf(*schema.tables[i], 1).IsNull()) << i;
  }
}

// Names are bound, never pasted into SQL.
TEST_F(SqliteSource, NamesWithQuotesAreReadAsNames) {
  std::string path = MakeDatabase("create table [it's \"odd\"] (x int);");
  Schema schema = ReadSqlite(path);
  ASSERT_EQ(schema.tables.size(), 1u);
  EXPECT_EQ(schema.tables[0]->Name(), u"it's \"odd\"");
  EXPECT_EQ(schema.tables[0]->Fields()->Size(), 1u);
}

TEST_F(SqliteSource, BadFilesAreReported) {
  std::string missing = (dir_ / "missing.db").string();
  EXPECT_THROW(ReadSqlite(missing), SourceError);
  EXPECT_FALSE(fs::exists(missing));  // never created

  std::string text = (dir_ / "notes.db").string();
  std::ofstream(text) << "these are not the pages of a database, just some words in a file";
  try {
    ReadSqlite(text);
    FAIL() << "no error";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("is it a SQLite database?"), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(ReadSqlite(dir_.string()), SourceError);
}

TEST_F(SqliteSource, LockedDatabaseIsReported) {
  std::string path = MakeDatabase("create table T (x int);");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(holder, "begin exclusive; insert into T values (1);", nullptr, nullptr, nullptr),
      SQLITE_OK);
  try {
    ReadSqlite(path);
    ADD_FAILURE() << "no error";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("lock"), std::string::npos) << e.what();
  }
  sqlite3_close(holder);
}

TEST_F(SqliteSource, SourceTextPicksTheReader) {
  std::string path = MakeDatabase("create table T (x int);", "data.sqlite3");
  EXPECT_EQ(ReadDatabase("sqlite:" + path, {}).tables.size(), 1u);
  EXPECT_EQ(ReadDatabase(path, {}).tables.size(), 1u);
  try {
    ReadDatabase("oracle://user:secret@host/db", {});
    FAIL() << "no error";
  } catch (const SourceError& e) {
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
  }
}

}  // namespace
}  // namespace wendro::sources
