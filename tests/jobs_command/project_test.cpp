// The project file: the sample project over the sample database (its Go
// file checked by go vet), every job's summary and the total, --check over
// every job, one schema read for the jobs of one source, and mistakes
// refused before anything is written.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/fixture.h"
#include "jobs_command/forum_database.h"

namespace wendro::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class Project : public CommandTest {
 protected:
  // The sample project beside the sample database, as scripts/demo sets it up.
  void CopySample() const {
    ShopDatabase();
    fs::copy_file(ExamplesDir() / "wendro.toml", Path("wendro.toml"));
    fs::copy(ExamplesDir() / "templates", Path("templates"), fs::copy_options::recursive);
    fs::copy(ExamplesDir() / "models", Path("models"), fs::copy_options::recursive);
  }
  int Shell(const std::string& command) const {
    return std::system(("cd '" + dir_.string() + "' && " + command).c_str());
  }
};

TEST_F(Project, TheSampleProjectRunsEveryJob) {
  CopySample();
  Outcome o = Run({"generate"});
  ASSERT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(
      o.err,
      "templates/entity.cs.wdt -> generated/entity.cs: 4 added, 0 changed, 0 unchanged\n"
      "templates/crud.sql.wdt -> generated/crud.sql: 4 added, 0 changed, 0 unchanged\n"
      "templates/procedures.sql.wdt -> generated/procedures.sql: 4 added, 0 changed, 0 unchanged\n"
      "templates/record.cls.wdt -> generated/record.cls: 4 added, 0 changed, 0 unchanged\n"
      "templates/struct.go.wdt -> generated/struct.go: 4 added, 0 changed, 0 unchanged\n"
      "templates/struct.h.wdt -> generated/struct.h: 4 added, 0 changed, 0 unchanged\n"
      "models/models.go.wdt -> generated/models/models.go: 1 added, 0 changed, 0 unchanged\n"
      "total: 25 added, 0 changed, 0 unchanged\n");
  EXPECT_EQ(FilesIn("generated/struct.h"),
            (std::vector<std::string>{"customers.h", "order_lines.h", "orders.h", "products.h"}));

  // One package line, every table, formatted as gofmt wants, and go vet
  // finds nothing wrong in it.
  std::string models = Read("generated/models/models.go");
  EXPECT_EQ(models.find("package models"), models.rfind("package models")) << models;
  EXPECT_THAT(models,
              HasSubstr("type OrderLines struct {\n\tOrderId   int32    `db:\"OrderId\"`\n"));
  EXPECT_EQ(Shell("cd generated/models && test -z \"$(gofmt -l models.go)\" && "
                  "GOCACHE=\"$PWD/.cache\" GO111MODULE=off go vet models.go > vet.log 2>&1"),
            0)
      << Read("generated/models/vet.log") << models;

  // Hand code in the Go file's preserved region survives; nothing changes.
  std::string edited = models;
  edited.insert(edited.find("// wendro:end helpers"),
                "func (c Customers) Shown() string { return c.Name }\n");
  Write("generated/models/models.go", edited);
  Outcome check = Run({"generate", "--check"});
  EXPECT_EQ(check.status, 0) << Describe(check);
  EXPECT_THAT(check.err, HasSubstr("total: 0 added, 0 changed, 25 unchanged\n"));

  Write("generated/crud.sql/Orders.sql", "edited\n");
  Outcome changed = Run({"generate", "--check", "--quiet"});
  EXPECT_EQ(changed.status, 1) << Describe(changed);
  EXPECT_THAT(changed.out, HasSubstr("+++ "));
  EXPECT_EQ(Read("generated/crud.sql/Orders.sql"), "edited\n");
}

// Two jobs over one schema read from standard input: read twice, the
// second job would find nothing there.
TEST_F(Project, OneSourceIsReadOnceForEveryJob) {
  Write("t.wdt", "write db.tbl.name & \";\";");
  Write("project/wendro.toml",
        "schema = \"-\"\n[[job]]\ntemplate = \"../t.wdt\"\n[[job]]\ntemplate = \"../t.wdt\"\n"
        "into = \"all.txt\"\n");
  Outcome o = Run({"generate", "--project", "project/wendro.toml", "--quiet"},
                  WithInput(R"({"Tables": [{"Name": "A"}, {"Name": "B"}]})"));
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.out, "A;B;");
  EXPECT_EQ(Read("project/all.txt"), "A;B;");
}

// The generator's settings of a project file lie over the schema's, as the
// command's options do, and a job's own over the top level's.
TEST_F(Project, GeneratorSettingsLieOverTheSchemas) {
  Write("s.json", R"({"Server": "db01", "DataBase": "shop", "Author": "Ann", "TabWidth": 2,
                      "Tables": [{"Name": "T"}]})");
  Write("t.wdt",
        "write db.svr.name & \"/\" & db.name & \"/\" & cg.author & \"/\" & cg.legal & \"/\" & "
        "db.connectionstring & \"/[\" & str.tab & \"]\";");
  Write("wendro.toml",
        "schema = \"s.json\"\nauthor = \"Zoë\"\nlegal = \"none\"\ntab-width = 0\n"
        "[[job]]\ntemplate = \"t.wdt\"\ninto = \"all.txt\"\nlegal = \"(c) 2024\"\n"
        "connection-string = \"Data Source=x\"\n");
  Outcome o = Run({"generate", "--quiet"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(Read("all.txt"), "db01/shop/Zoë/(c) 2024/Data Source=x/[]");
}

TEST_F(Project, TheWorstStatusOfTheJobsIsTheCommands) {
  Write("ok.wdt", "write db.tbl.name;");
  Write("bad.wdt", "if 1 / 0 = 1 then\nendif");
  Write("wendro.toml",
        "db = \"" + ForumDatabase() +
            "\"\nkind = \"all\"\n"
            "[[job]]\ntemplate = \"bad.wdt\"\nout = \"bad\"\ntable = \"posts\"\n"
            "[[job]]\ntemplate = \"ok.wdt\"\nout = \"ok\"\nname = \"{owner}.{name}{overload}\"\n");
  Outcome o = Run({"generate"});
  EXPECT_EQ(o.status, 3) << Describe(o);
  EXPECT_THAT(o.err, HasSubstr("wendro: error: [11] Division by zero\n"));
  EXPECT_THAT(o.err, HasSubstr("bad.wdt -> bad: 0 added, 0 changed, 0 unchanged, 1 failed\n"));
  EXPECT_THAT(o.err, HasSubstr("ok.wdt -> ok: 7 added, 0 changed, 0 unchanged\n"
                               "total: 7 added, 0 changed, 0 unchanged, 1 failed\n"));
  EXPECT_EQ(Read("ok/public.search2.txt"), "search");
}

// max-output at the top is every job's limit and a job's own overrides
// it: a job over its limit is cancelled as --max-output cancels a run, its
// file stays, and the others still run.
TEST_F(Project, MaxOutputLimitsEachJob) {
  Write("s.json", R"({"Tables": [{"Name": "A"}]})");
  Write("runaway/A.txt", "before\n");
  Write("runaway.wdt", "do until 1 = 2;\nwrite \"xxxxxxxx\";\nloop\n");
  Write("six.wdt", "write \"\u00e9\u00e9\u00e9\";");  // six bytes of UTF-8
  Write("wendro.toml",
        "schema = \"s.json\"\nmax-output = \"64K\"\n"
        "[[job]]\ntemplate = \"runaway.wdt\"\nout = \"runaway\"\n"
        "[[job]]\ntemplate = \"six.wdt\"\nout = \"at\"\nmax-output = 6\n"
        "[[job]]\ntemplate = \"six.wdt\"\nout = \"past\"\nmax-output = 5\n");
  Outcome o = Run({"generate"});
  EXPECT_EQ(o.status, 3) << Describe(o);
  EXPECT_EQ(o.err,
            "wendro: error: A: cancelled when its code passed --max-output 64 KiB; a do until "
            "loop that writes and never ends is the usual cause (--max-output 0 lifts the "
            "limit)\n"
            "runaway.wdt -> runaway: 0 added, 0 changed, 0 unchanged, 1 failed\n"
            "six.wdt -> at: 1 added, 0 changed, 0 unchanged\n"
            "wendro: error: A: cancelled when its code passed --max-output 5 bytes; a do until "
            "loop that writes and never ends is the usual cause (--max-output 0 lifts the "
            "limit)\n"
            "six.wdt -> past: 0 added, 0 changed, 0 unchanged, 1 failed\n"
            "total: 1 added, 0 changed, 0 unchanged, 2 failed\n");
  EXPECT_EQ(Read("runaway/A.txt"), "before\n");
  EXPECT_EQ(Read("at/A.txt"), "\u00e9\u00e9\u00e9");
  EXPECT_FALSE(Exists("past/A.txt"));
}

// --check and --prune reach every job they mean something for: the job
// with out has its stale file reported and then pruned, the one-file job
// is compared and rewritten, and the job that prints to standard output
// has nothing to compare, so --check leaves it out.
TEST_F(Project, CheckAndPruneApplyToEachJobThatWrites) {
  Write("s.json", R"({"Tables": [{"Name": "A"}, {"Name": "B"}]})");
  Write("t.wdt", "write db.tbl.name;");
  Write("shown.wdt", "write \"shown:\" & db.tbl.name;");
  Write("wendro.toml",
        "schema = \"s.json\"\n"
        "[[job]]\ntemplate = \"t.wdt\"\nout = \"files\"\n"
        "[[job]]\ntemplate = \"t.wdt\"\ninto = \"all.txt\"\n"
        "[[job]]\ntemplate = \"shown.wdt\"\n");
  Outcome first = Run({"generate", "--quiet"});
  ASSERT_EQ(first.status, 0) << Describe(first);
  EXPECT_EQ(first.out, "shown:Ashown:B");

  Write("s.json", R"({"Tables": [{"Name": "A"}]})");
  Outcome check = Run({"generate", "--check"});
  EXPECT_EQ(check.status, 1) << Describe(check);
  EXPECT_THAT(check.err, HasSubstr("wendro: error: files/B.txt is stale: "));
  EXPECT_THAT(check.err, HasSubstr("t.wdt -> files: 0 added, 0 changed, 1 unchanged, 1 stale\n"
                                   "t.wdt -> all.txt: 0 added, 1 changed, 0 unchanged\n"
                                   "total: 0 added, 1 changed, 1 unchanged, 1 stale\n"));
  EXPECT_THAT(check.out, HasSubstr("+++ ./all.txt\n"));
  EXPECT_THAT(check.out, Not(HasSubstr("shown:")));
  EXPECT_EQ(FilesIn("files"), (std::vector<std::string>{"A.txt", "B.txt"}));

  Outcome prune = Run({"generate", "--prune"});
  EXPECT_EQ(prune.status, 0) << Describe(prune);
  EXPECT_THAT(prune.err, HasSubstr("t.wdt -> files: 0 added, 0 changed, 1 unchanged, 1 pruned\n"
                                   "t.wdt -> all.txt: 0 added, 1 changed, 0 unchanged\n"
                                   "total: 0 added, 1 changed, 1 unchanged, 1 pruned\n"));
  EXPECT_EQ(prune.out, "shown:A");
  EXPECT_EQ(FilesIn("files"), (std::vector<std::string>{"A.txt"}));
  EXPECT_EQ(Read("all.txt"), "A");
}

// Jobs that run one template into one folder, here tables and views under
// patterns of their own, share the template's entry in the manifest: the
// files of the one are not stale for the other, and a file that neither
// writes any more is reported and pruned once.
TEST_F(Project, JobsSharingAFolderKeepEachOthersFiles) {
  Write("s.json", R"({"Tables": [{"Name": "A"}, {"Name": "B"}], "Views": [{"Name": "V"}]})");
  Write("t.wdt", "write db.tbl.name;");
  Write("wendro.toml",
        "schema = \"s.json\"\n"
        "[[job]]\ntemplate = \"t.wdt\"\nout = \"gen\"\nname = \"tables/{name}\"\n"
        "[[job]]\ntemplate = \"t.wdt\"\nout = \"gen\"\nkind = \"view\"\n"
        "name = \"views/{name}\"\n");
  ASSERT_EQ(Run({"generate"}).status, 0);
  Outcome again = Run({"generate", "--prune"});
  EXPECT_EQ(again.status, 0) << Describe(again);
  EXPECT_THAT(again.err, HasSubstr("total: 0 added, 0 changed, 3 unchanged\n"));
  EXPECT_EQ(FilesIn("gen/tables"), (std::vector<std::string>{"A.txt", "B.txt"}));
  EXPECT_EQ(FilesIn("gen/views"), (std::vector<std::string>{"V.txt"}));

  Write("s.json", R"({"Tables": [{"Name": "A"}], "Views": [{"Name": "W"}]})");
  Outcome check = Run({"generate", "--check"});
  EXPECT_EQ(check.status, 1) << Describe(check);
  EXPECT_THAT(check.err, HasSubstr("total: 1 added, 0 changed, 1 unchanged, 2 stale\n"));
  Outcome prune = Run({"generate", "--prune"});
  EXPECT_EQ(prune.status, 0) << Describe(prune);
  EXPECT_THAT(prune.err, HasSubstr("total: 1 added, 0 changed, 1 unchanged, 2 pruned\n"));
  EXPECT_EQ(FilesIn("gen/tables"), (std::vector<std::string>{"A.txt"}));
  EXPECT_EQ(FilesIn("gen/views"), (std::vector<std::string>{"W.txt"}));
}

TEST_F(Project, MistakesAreFoundBeforeAnythingIsWritten) {
  ShopDatabase();
  Write("t.wdt", "write db.tbl.name;");
  const std::string first_job = "db = \"shop.db\"\n[[job]]\ntemplate = \"t.wdt\"\nout = \"one\"\n";
  const struct {
    std::string toml;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {first_job + "[[job]]\ntemplate = \"t.wdt\"\nout = \"two\"\nkinds = \"view\"\n",
       {},
       "wendro.toml:8: kinds: unknown key in [[job]]; the keys are "},
      {first_job + "[[job]]\ntemplate = \"gone.wdt\"\n",
       {},
       "wendro.toml:6: template: there is no file "},
      {first_job + "[[job]]\ntemplate = \"t.wdt\"\nout = \"two\"\ninclude = \"Invoices\"\n",
       {},
       "wendro.toml:5: --include Invoices matches no table (the schema's table objects are "
       "Customers, Products, Orders, Order Lines)"},
      {first_job + "[[job]]\ntemplate = \"t.wdt\"\nout = \"two\"\npost = \"no-such-tool\"\n",
       {},
       "wendro.toml:5: --post no-such-tool: there is no program no-such-tool on PATH"},
      {first_job,
       {"--db", "other.db"},
       "--db does not go with a project file: set it in the project file (at its top for every "
       "job, or in a [[job]]), or give --template to run one template without the project"},
      {first_job, {"--project", "nosuch.toml"}, "nosuch.toml: there is no such file"},
  };
  for (const auto& c : cases) {
    Write("wendro.toml", c.toml);
    std::vector<std::string> args = {"generate"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << Describe(o);
    EXPECT_THAT(o.err, HasSubstr(std::string("wendro: error: ") + c.message)) << c.toml;
    EXPECT_FALSE(Exists("one"));
  }
  fs::remove(Path("wendro.toml"));
  Outcome none = Run({"generate", "--db", "shop.db"});
  EXPECT_EQ(none.status, 2);
  EXPECT_THAT(none.err, HasSubstr("--template is required"));
}

}  // namespace
}  // namespace wendro::e2e
