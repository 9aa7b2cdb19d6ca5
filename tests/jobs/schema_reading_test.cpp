// The library's ReadSchema, ReadSchemaFile and WriteSchemaFile: a program
// reads and selects as the command does, and sees the command's messages as
// automation errors.
#include "wendro/sources.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "support/error_of.h"
#include "support/temp_folder.h"
#include "wendro/error.h"

namespace wendro {
namespace {

class SchemaReading : public ::testing::Test {
 protected:
  void SetUp() override {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "create table Customers (Id integer primary key, Name text not null);"
                           "create table Orders (Id integer primary key, Total money);"
                           "create table Audit (At text);"
                           "create view Totals as select Id, Total from Orders;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }

  void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  testing::TempFolder folder_;
  std::string database_ = folder_ / "shop.db";
};

std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<CDescriptor>>& objects) {
  std::vector<std::string> names;
  for (const auto& object : objects) names.push_back(ToUtf8(object->Name()));
  return names;
}

TEST_F(SchemaReading, SelectsByKindsPatternsAndNamesAsTheCommandDoes) {
  SchemaOptions options;
  options.kinds = "table,view";
  options.exclude = {"Audit"};
  SchemaObjects schema = ReadSchema("sqlite:" + database_, options);
  EXPECT_EQ(NamesOf(schema.objects), (std::vector<std::string>{"Customers", "Orders", "Totals"}));
  ASSERT_EQ(schema.tables.size(), 2u);
  ASSERT_EQ(schema.views.size(), 1u);
  EXPECT_TRUE(schema.procedures.empty());
  const CField& id = **schema.tables[0]->Fields()->At(1);
  EXPECT_TRUE(id.IsPK());
  EXPECT_FALSE((**schema.tables[0]->Fields()->At(2)).IsNull());

  SchemaOptions named;
  named.tables = {"Totals", "Customers"};
  EXPECT_EQ(NamesOf(ReadSchema(database_, named).objects),
            (std::vector<std::string>{"Totals", "Customers"}));
  EXPECT_EQ(NamesOf(ReadSchema(database_).objects),
            (std::vector<std::string>{"Customers", "Orders", "Audit"}));
}

TEST_F(SchemaReading, FailuresCarryTheCommandsMessages) {
  struct Case {
    std::function<void()> call;
    std::string message_part;
  };
  SchemaOptions unknown_table, bad_kind, idle_exclude;
  unknown_table.tables = {"Custmers"};
  bad_kind.kinds = "tabel";
  idle_exclude.exclude = {"Nothing*"};
  const Case cases[] = {
      {[&] { ReadSchema(database_, unknown_table); }, "Custmers"},
      {[&] { ReadSchema(database_, bad_kind); }, "tabel"},
      {[&] { ReadSchema(database_, idle_exclude); }, "Nothing*"},
      {[&] { ReadSchema("nosuch:thing"); }, "names no kind of database"},
      {[&] { ReadSchemaFile(folder_ / "missing.json"); }, "missing.json"},
      {[&] { ReadSchemaFile(""); }, "no schema file"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(InvalidCallMessage(c.call).find(c.message_part), std::string::npos) << c.message_part;
  }
}

TEST_F(SchemaReading, APasswordNeverReachesTheMessage) {
  // Port 1 on the loopback: refused at once.
  std::string message =
      InvalidCallMessage([] { ReadSchema("postgresql://app:s3cr3t-pw@127.0.0.1:1/shop"); });
  EXPECT_EQ(message.find("s3cr3t-pw"), std::string::npos) << message;
  EXPECT_NE(message.find("127.0.0.1"), std::string::npos) << message;
}

TEST_F(SchemaReading, ASchemaFileWrittenReadsBackWithTheTypeMapApplied) {
  SchemaObjects schema = ReadSchema(database_);
  schema.author = u"Ann";
  WriteSchemaFile(folder_ / "shop.json", schema);
  WriteFile(folder_ / "types.json", R"({"money": {"StringType": "decimal"}})");

  SchemaOptions options;
  options.type_map_file = folder_ / "types.json";
  options.include = {"Ord*"};
  SchemaObjects back = ReadSchemaFile(folder_ / "shop.json", options);
  EXPECT_EQ(back.author, std::optional<Text>(u"Ann"));
  ASSERT_EQ(NamesOf(back.objects), std::vector<std::string>{"Orders"});
  EXPECT_EQ((**back.tables[0]->Fields()->At(2)).StringType(), u"decimal");

  options.type_map_file = folder_ / "no-types.json";
  EXPECT_NE(InvalidCallMessage([&] {
              ReadSchemaFile(folder_ / "shop.json", options);
            }).find("(the type map)"),
            std::string::npos);
}

TEST_F(SchemaReading, ATypeMapGivenAsTextFollowsTheFilesRules) {
  SchemaOptions options;
  options.type_map_json = R"({"MONEY": {"StringType": "decimal"}})";
  SchemaObjects schema = ReadSchema(database_, options);
  EXPECT_EQ((**schema.tables[1]->Fields()->At(2)).StringType(), u"decimal");
  EXPECT_EQ((**schema.tables[1]->Fields()->At(2)).ADOConstantValue(), 131);  // decimal's own

  options.type_map_json = R"({"money": "decimal"})";
  EXPECT_NE(InvalidCallMessage([&] {
              ReadSchema(database_, options);
            }).find("type_map:1:11: the mapping of \"money\" must be an object"),
            std::string::npos);
  options.type_map_json = "{}";
  options.type_map_file = folder_ / "types.json";
  EXPECT_NE(InvalidCallMessage([&] { ReadSchema(database_, options); }).find("given twice"),
            std::string::npos);
}

}  // namespace
}  // namespace wendro
