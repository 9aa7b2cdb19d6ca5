// The sample templates over the sample database: the generated C# and C++
// compile, the generated Go passes go vet, the generated SQL runs against a
// copy of the database with bound parameters, and the classic BASIC class
// and the stored procedures read as they should.
#include <sqlite3.h>

#include <cstdlib>
#include <map>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

class Samples : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    db_ = ShopDatabase();
  }
  // Generates a sample template for every table into out/NAME.
  void Generate(const std::string& name) {
    Outcome o = Run({"generate", "--template", (ExamplesDir() / "templates" / name).string(),
                     "--db", db_, "--out", "out/" + name, "--quiet"});
    ASSERT_EQ(o.status, 0) << Describe(o);
    ASSERT_EQ(o.err, "");
    ASSERT_EQ(FilesIn("out/" + name).size(), 4u);
  }
  int Shell(const std::string& command) const {
    return std::system(("cd '" + dir_.string() + "' && " + command).c_str());
  }
  std::string db_;
};

TEST_F(Samples, CSharpEntitiesCompile) {
  Generate("entity.cs.wdt");
  EXPECT_NE(Read("out/entity.cs.wdt/Orders.cs").find("public decimal? Total { get; set; }"),
            std::string::npos);
  EXPECT_NE(Read("out/entity.cs.wdt/Order Lines.cs").find("public class OrderLines"),
            std::string::npos);
  // A navigation property beside each column of a foreign key.
  EXPECT_NE(Read("out/entity.cs.wdt/Orders.cs")
                .find("        public int CustomerId { get; set; }\n"
                      "        public virtual Customers Customer { get; set; }\n"),
            std::string::npos);
  EXPECT_EQ(Read("out/entity.cs.wdt/Customers.cs").find("virtual"), std::string::npos);
  Write("Use.cs",
        "using Shop.Entities;\n"
        "public static class Use {\n"
        "  public static decimal Sum(OrderLines l, Customers c) {\n"
        "    c.Code = System.Guid.NewGuid(); c.Active = true;\n"
        "    l.Order = new Orders { Customer = c };\n"
        "    return l.UnitPrice * l.Quantity + l.Product.Price + l.Order.Customer.Balance;\n"
        "  }\n"
        "}\n");
  EXPECT_EQ(Shell("mcs -warnaserror -target:library -out:shop.dll Use.cs "
                  "-recurse:'out/entity.cs.wdt/*.cs' > mcs.log 2>&1"),
            0)
      << Read("mcs.log");
}

TEST_F(Samples, CppStructsCompile) {
  Generate("struct.h.wdt");
  Write("use.cpp",
        "#include \"out/struct.h.wdt/Customers.h\"\n"
        "#include \"out/struct.h.wdt/Order Lines.h\"\n"
        "#include \"out/struct.h.wdt/Orders.h\"\n"
        "#include \"out/struct.h.wdt/Products.h\"\n"
        "#include \"out/struct.h.wdt/Orders.h\"\n"
        "int main() {\n"
        "  shop::Orders o;\n"
        "  o.Total = 2.5;\n"
        "  shop::OrderLines l{1, 2, 3, 4, 5.0};\n"
        "  shop::Customers c;\n"
        "  c.Email.reset();\n"
        "  c.Active = true;\n"
        "  shop::Products p;\n"
        "  return static_cast<int>(l.UnitPrice) + (o.Total ? 0 : 1) + p.Stock + "
        "(c.Active ? 0 : 1) - 5;\n"
        "}\n");
  EXPECT_EQ(Shell("g++ -std=c++17 -Wall -Wextra -Werror -o use use.cpp > gxx.log 2>&1"), 0)
      << Read("gxx.log");
  EXPECT_EQ(Shell("./use"), 0);
}

TEST_F(Samples, GoStructsPassGoVet) {
  Generate("struct.go.wdt");
  EXPECT_NE(Read("out/struct.go.wdt/Order Lines.go")
                .find("\tUnitPrice float64         `db:\"Unit Price\"`\n"),
            std::string::npos);
  Write("out/struct.go.wdt/go.mod", "module shop\n\ngo 1.19\n");
  Write("out/struct.go.wdt/use.go",
        "package shop\n\n"
        "func LineTotal(l OrderLines, o Orders, c Customers) float64 {\n"
        "\tif !o.Total.Valid || !c.Email.Valid || o.CustomerID != c.CustomerID {\n"
        "\t\treturn 0\n"
        "\t}\n"
        "\t_ = c.CreatedAt.Year()\n"
        "\treturn l.UnitPrice * float64(l.Quantity)\n"
        "}\n");
  // The Go tools keep their caches in the test's folder and never fetch.
  EXPECT_EQ(
      Shell("cd out/struct.go.wdt && HOME=\"$PWD\" GOCACHE=\"$PWD/.gocache\" "
            "GOPATH=\"$PWD/.gopath\" GOPROXY=off GOFLAGS=-mod=mod go vet . > ../../vet.log 2>&1"),
      0)
      << Read("vet.log");
}

// Runs every statement of a generated file in order, binding each @name
// parameter: 1000 for the ones of the insert, and the new row id for the
// ones it did not have (the identity key). Returns the rows selected and
// the rows each later statement changed.
std::vector<int> RunStatements(sqlite3* db, const std::string& sql) {
  std::vector<int> counts;
  std::map<std::string, bool> given_to_insert;
  const char* rest = sql.c_str();
  while (*rest != '\0') {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, rest, -1, &statement, &tail), SQLITE_OK)
        << sqlite3_errmsg(db) << "\n"
        << rest;
    rest = tail;
    if (statement == nullptr) continue;  // only blanks or comments were left
    bool insert = std::string_view(sqlite3_sql(statement)).find("insert") != std::string::npos;
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
      std::string name = sqlite3_bind_parameter_name(statement, i);
      if (insert) given_to_insert[name] = true;
      sqlite3_bind_int64(statement, i,
                         given_to_insert.count(name) ? 1000 : sqlite3_last_insert_rowid(db));
    }
    int rows = 0, rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) ++rows;
    EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db) << "\n" << sqlite3_sql(statement);
    counts.push_back(sqlite3_stmt_readonly(statement) ? rows : sqlite3_changes(db));
    sqlite3_finalize(statement);
  }
  return counts;
}

TEST_F(Samples, SqlStatementsRunWithBoundParameters) {
  Generate("crud.sql.wdt");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path(db_).c_str(), &db), SQLITE_OK);
  for (const char* table : {"Customers", "Products", "Orders", "Order Lines"}) {
    std::string sql = Read(std::string("out/crud.sql.wdt/") + table + ".sql");
    // insert, select, update, delete: one row each.
    EXPECT_EQ(RunStatements(db, sql), (std::vector<int>{1, 1, 1, 1})) << table << "\n" << sql;
  }
  sqlite3_close(db);
  // The computed Amount takes no value, in the insert nor in the update.
  std::string lines = Read("out/crud.sql.wdt/Order Lines.sql");
  EXPECT_NE(lines.find("[Unit Price] = @UnitPrice where OrderId = @OrderId and LineNo = @LineNo;"),
            std::string::npos);
  EXPECT_NE(lines.find("[Unit Price]) values ("), std::string::npos) << lines;
  EXPECT_NE(lines.find("Amount from [Order Lines]"), std::string::npos) << lines;  // but it is read
  EXPECT_EQ(lines.find("@Amount"), std::string::npos) << lines;
}

TEST_F(Samples, ClassicBasicClassAndStoredProcedures) {
  Generate("record.cls.wdt");
  std::string customers = Read("out/record.cls.wdt/Customers.cls");
  for (const char* line :
       {"Attribute VB_Name = \"CCustomers\"\n", "Private m_curBalance As Currency\n",
        "Private m_strName As String\n", "Public Property Let CreatedAt(ByVal vNewValue As Date)\n",
        "    CustomerId = m_lngCustomerId\n"}) {
    EXPECT_NE(customers.find(line), std::string::npos) << line << customers;
  }
  EXPECT_NE(Read("out/record.cls.wdt/Products.cls").find("Private m_varNotes As Variant\n"),
            std::string::npos);

  Generate("procedures.sql.wdt");
  std::string lines = Read("out/procedures.sql.wdt/Order Lines.sql");
  for (const char* line :
       {"create procedure [dbo].[OrderLines_Insert]\n", "    @UnitPrice decimal(18,2)\n",
        "    delete from [Order Lines] where OrderId = @OrderId and LineNo = @LineNo;\n"}) {
    EXPECT_NE(lines.find(line), std::string::npos) << line << lines;
  }
  EXPECT_NE(Read("out/procedures.sql.wdt/Customers.sql").find("    @Name nvarchar(100),\n"),
            std::string::npos);
}

}  // namespace
}  // namespace wendro::e2e
