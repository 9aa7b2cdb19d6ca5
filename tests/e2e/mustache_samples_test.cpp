// The Mustache samples over the sample database, each checked by its
// language's own tools: tsc --strict for the TypeScript interfaces, the
// Python compiler and an import for the dataclasses, mcs for the C#
// entities and their navigation properties.
#include <cstdlib>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

class MustacheSamples : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    db_ = ShopDatabase();
  }
  // Generates a sample for every table into out/NAME, with its types file.
  void Generate(const std::string& name, const std::string& types) {
    const auto templates = ExamplesDir() / "templates";
    Outcome o = Run({"generate", "--template", (templates / name).string(), "--types",
                     (templates / types).string(), "--db", db_, "--out", "out/" + name, "--quiet"});
    ASSERT_EQ(o.status, 0) << Describe(o);
    ASSERT_EQ(o.err, "");
    ASSERT_EQ(FilesIn("out/" + name).size(), 4u);
  }
  // Runs a shell command in the test's folder, its output going to `log`.
  int Shell(const std::string& command, const std::string& log) const {
    return std::system(
        ("cd '" + dir_.string() + "' && " + command + " > '" + log + "' 2>&1").c_str());
  }
  std::string db_;
};

TEST_F(MustacheSamples, GoModelsInOneFilePassGoVet) {
  const auto templates = ExamplesDir() / "templates";
  Outcome o = Run({"generate", "--template", (templates / "models.go.mustache").string(), "--types",
                   (templates / "go.types.json").string(), "--db", db_, "--into",
                   "models/models.go", "--quiet"});
  ASSERT_EQ(o.status, 0) << Describe(o);
  std::string models = Read("models/models.go");
  EXPECT_EQ(models.find("package models"), models.rfind("package models")) << models;
  EXPECT_NE(models.find("type OrderLines struct {\n\tOrderId int32 `db:\"OrderId\"`\n"),
            std::string::npos)
      << models;
  EXPECT_NE(models.find("\tEmail sql.NullString `db:\"Email\"`\n"), std::string::npos);
  EXPECT_EQ(models.find("CustomerOrders"), std::string::npos);  // views are left out
  EXPECT_EQ(
      Shell("cd models && GOCACHE=\"$PWD/.cache\" GO111MODULE=off go vet models.go", "vet.log"), 0)
      << Read("vet.log") << models;
}

TEST_F(MustacheSamples, TypeScriptInterfacesPassTscStrict) {
  Generate("interface.ts.mustache", "typescript.types.json");
  EXPECT_NE(Read("out/interface.ts.mustache/Customers.ts").find("  email: string | null;\n"),
            std::string::npos);
  Write("use.ts",
        "import { OrderLines } from './out/interface.ts.mustache/Order Lines';\n"
        "import { Customers } from './out/interface.ts.mustache/Customers';\n"
        "export function total(l: OrderLines, c: Customers): number {\n"
        "  const mail: string = c.email ?? 'none';\n"
        "  return l.unitPrice * l.quantity + c.balance + mail.length + (c.active ? 1 : 0) +\n"
        "      c.createdAt.getTime();\n"
        "}\n");
  const std::string tsc = std::string(WENDRO_SOURCE_DIR) + "/tools/npm/node_modules/.bin/tsc";
  EXPECT_EQ(Shell("'" + tsc +
                      "' --strict --noEmit --target es2020 --module commonjs use.ts "
                      "out/interface.ts.mustache/*.ts",
                  "tsc.log"),
            0)
      << Read("tsc.log");
}

TEST_F(MustacheSamples, PythonDataclassesCompileAndImport) {
  Generate("dataclass.py.mustache", "python.types.json");
  Write("use.py",
        "import dataclasses, datetime, decimal, importlib.util, sys, uuid\n"
        "def load(name):\n"
        "    found = importlib.util.spec_from_file_location(\n"
        "        'm', 'out/dataclass.py.mustache/' + name + '.py')\n"
        "    module = importlib.util.module_from_spec(found)\n"
        "    found.loader.exec_module(module)\n"
        "    return module\n"
        "lines = load('Order Lines').OrderLines(1, 2, 3, 4, decimal.Decimal('2.50'), None)\n"
        "assert [f.name for f in dataclasses.fields(lines)] == [\n"
        "    'order_id', 'line_no', 'product_id', 'quantity', 'unit_price', 'amount'], lines\n"
        "c = load('Customers').Customers(1, uuid.uuid4(), 'Ada', None, decimal.Decimal(0), True,\n"
        "                                datetime.datetime.now())\n"
        "assert c.email is None\n"
        "print('ok')\n");
  EXPECT_EQ(Shell("/usr/bin/python3 -m py_compile out/dataclass.py.mustache/*.py", "pyc.log"), 0)
      << Read("pyc.log");
  EXPECT_EQ(Shell("/usr/bin/python3 use.py", "use.log"), 0) << Read("use.log");
  EXPECT_EQ(Read("use.log"), "ok\n");
}

TEST_F(MustacheSamples, CSharpEntitiesCompile) {
  Generate("entity.cs.mustache", "csharp.types.json");
  Write("Use.cs",
        "using Shop.Model;\n"
        "public static class Use {\n"
        "  public static decimal Sum(OrderLines l, Customers c, Orders o) {\n"
        "    c.Code = System.Guid.NewGuid(); c.Active = true; c.Email = null;\n"
        "    o.CustomersByCustomerId = c; c.OrdersListByCustomerId.Add(o);\n"
        "    l.OrdersByOrderId = o; o.OrderLinesListByOrderId.Add(l);\n"
        "    return l.UnitPrice * l.Quantity + c.Balance + (o.Total ?? 0m);\n"
        "  }\n"
        "}\n");
  EXPECT_EQ(Shell("mcs -warnaserror -target:library -out:shop.dll Use.cs "
                  "-recurse:'out/entity.cs.mustache/*.cs'",
                  "mcs.log"),
            0)
      << Read("mcs.log");
}

}  // namespace
}  // namespace wendro::e2e
