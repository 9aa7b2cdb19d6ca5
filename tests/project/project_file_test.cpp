// Reading wendro.toml: defaults under each job, paths from the file's
// folder, and every mistake refused with its line and key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "project/project_file.h"
#include "support/temp_folder.h"

namespace wendro::project {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Gives each test a temporary folder with the files its projects refer to; Read and Refusal put a
// wendro.toml beside them and parse it.
class ProjectFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // ReadProject refuses a template, header or footer whose file is missing, so these must exist
    // before any Read that is meant to succeed.
    testing::WriteFileBytes(folder_ / "entity.cs.wdt", "write db.tbl.name;");
    testing::WriteFileBytes(folder_ / "head.wdt", "");
  }
  // Writes wendro.toml anew on every call, so a test can loop over many project texts in one
  // folder.
  Project Read(const std::string& toml) const {
    testing::WriteFileBytes(folder_ / "wendro.toml", toml);
    return ReadProject(fs::path(folder_ / "wendro.toml"));
  }
  // Gives the message of a refusal with the temporary folder cut from its start, so that
  // expectations can begin with plain "wendro.toml". Paths further on in the message keep their
  // folder. Another type of exception is not caught and fails the test.
  std::string Refusal(const std::string& toml) const {
    try {
      Read(toml);
    } catch (const ProjectError& error) {
      std::string text = error.what();
      std::string prefix = folder_ / "wendro.toml";
      return text.starts_with(prefix) ? "wendro.toml" + text.substr(prefix.size()) : text;
    }
    // An accepted file yields this text instead of a failure here, so the caller's comparison
    // shows which case was wrongly accepted.
    return "(no error)";
  }
  // The path a relative name should resolve to, with dots worked out: "../shop.sqlite3" becomes a
  // file in the folder's parent, without the "..".
  std::string In(const std::string& name) const {
    return fs::path(folder_ / name).lexically_normal().string();
  }
  wendro::testing::TempFolder folder_;
};

TEST_F(ProjectFile, JobsTakeTheDefaultsAndOverrideThem) {
  Project project = Read(R"(
db = "shop.db"
author = "Ann"
schema-name = ["public", "sales"]
tab-width = 4
timeout = 2
max-output = "64K"

[[job]]
template = "entity.cs.wdt"
out = "gen/cs"
kind = ["table", "view"]

[[job]]
template = "entity.cs.wdt"
into = "/tmp/all.cs"
header = "head.wdt"
author = "Bob"
db = "postgresql://db01/shop"
include = "sales.*"
drop-orphans = true
max-output = 0
)");
  ASSERT_EQ(project.jobs.size(), 2u);
  const JobSettings& first = project.jobs[0].settings;
  EXPECT_EQ(project.jobs[0].line, 9);
  EXPECT_EQ(first.template_path, In("entity.cs.wdt"));
  EXPECT_EQ(first.out, In("gen/cs"));
  EXPECT_EQ(first.db, In("shop.db"));
  EXPECT_EQ(first.author, "Ann");
  EXPECT_THAT(*first.schema_names, ElementsAre("public", "sales"));
  EXPECT_EQ(first.tab_width, 4);
  EXPECT_EQ(first.timeout, 2.0);
  // K is 1024, so "64K" is 64 shifted left by 10, or 65536 bytes.
  EXPECT_EQ(first.max_output, 64u << 10);
  // A list for kind is joined with commas into one text, unlike schema-name, which stays a list.
  EXPECT_EQ(first.kind, "table,view");
  EXPECT_FALSE(first.into);

  const JobSettings& second = project.jobs[1].settings;
  // An absolute path is kept as written; only relative ones, such as the header below, are taken
  // from the project's folder.
  EXPECT_EQ(second.into, "/tmp/all.cs");
  EXPECT_EQ(second.header, In("head.wdt"));
  EXPECT_EQ(second.author, "Bob");
  // The job's own db replaces the default, and a URL is not a file, so no folder is put in front
  // of it.
  EXPECT_EQ(second.db, "postgresql://db01/shop");
  // A lone text is taken as a list of one.
  EXPECT_THAT(*second.include, ElementsAre("sales.*"));
  EXPECT_EQ(second.drop_orphans, true);
  // The second job does not set tab-width, so the default from the top still reaches it after the
  // first job has used it.
  EXPECT_EQ(second.tab_width, 4);
  EXPECT_EQ(second.max_output, 0u);  // lifts the limit
}

// Only a source that names a file is resolved. The "sqlite:" prefix is kept and the path behind it
// made absolute. "host=db01 dbname=shop.db" must stay as it is although it ends in .db, because it
// is a connection string.
TEST_F(ProjectFile, SourcesThatAreFilesComeFromTheProjectsFolder) {
  const struct {
    const char* db;
    std::string read;
  } cases[] = {{"sqlite:data/shop", "sqlite:" + In("data/shop")},
               {"../shop.sqlite3", In("../shop.sqlite3")},
               {"/srv/shop.db", "/srv/shop.db"},
               {"host=db01 dbname=shop.db", "host=db01 dbname=shop.db"},
               {"odbc:DSN=shop", "odbc:DSN=shop"}};
  for (const auto& c : cases) {
    Project project =
        Read(std::string("db = \"") + c.db + "\"\n[[job]]\ntemplate = \"entity.cs.wdt\"\n");
    EXPECT_EQ(project.jobs[0].settings.db, c.read) << c.db;
  }
}

// A mistake in a key is reported at that key's line, even when it is a default above the jobs, as
// with footer. A mistake of the job as a whole, such as a missing template, is reported at the
// line of its [[job]] under the name "job". With no job at all there is no line to give.
TEST_F(ProjectFile, MistakesNameTheLineAndTheKey) {
  const struct {
    const char* toml;
    const char* message;
  } cases[] = {
      {"[[job]]\ntemplate = \"entity.cs.wdt\"\ntempalte = \"x\"\n",
       "wendro.toml:3: tempalte: unknown key in [[job]]; the keys are template, out, into, "
       "header, footer, table, kind, include, exclude, name, ext, post, db, schema, schema-name, "
       "type-map, locale, messages, server, database, connection-string, author, legal, owner, "
       "tab-width, type-database, jobs, timeout, max-output, drop-orphans, types"},
      {"jobs = \"4\"\n[[job]]\ntemplate = \"entity.cs.wdt\"\n",
       "wendro.toml:1: jobs: must be a whole number from 1 to 4096, not '4'"},
      {"tab-width = 40000\n[[job]]\ntemplate = \"entity.cs.wdt\"\n",
       "wendro.toml:1: tab-width: must be a whole number from 0 to 32767, not 40000"},
      {"[[job]]\ntemplate = \"entity.cs.wdt\"\ninclude = [\"a\", 3]\n",
       "wendro.toml:3: include: must be a text in quotes, not 3"},
      {"max-output = \"lots\"\n[[job]]\ntemplate = \"entity.cs.wdt\"\n",
       "wendro.toml:1: max-output: must be a size such as \"256M\", \"1G\" or 100000 (0: no "
       "limit), "
       "not 'lots'"},
      {"[[job]]\ntemplate = \"entity.cs.wdt\"\nmax-output = -1\n",
       "wendro.toml:3: max-output: must be a size such as \"256M\", \"1G\" or 100000 (0: no "
       "limit), "
       "not -1"},
      {"[[job]]\ntemplate = \"entity.cs.wdt\"\ndrop-orphans = \"yes\"\n",
       "wendro.toml:3: drop-orphans: must be true or false, not 'yes'"},
      {"[[job]]\ntemplate = \"nosuch.wdt\"\n",
       "wendro.toml:2: template: there is no file {}/nosuch.wdt"},
      {"footer = \"gone.wdt\"\n[[job]]\ntemplate = \"entity.cs.wdt\"\n",
       "wendro.toml:1: footer: there is no file {}/gone.wdt"},
      {"template = \"entity.cs.wdt\"\n[[job]]\ntemplate = \"entity.cs.wdt\"\n",
       "wendro.toml:1: template: belongs in a [[job]], not at the top of the file"},
      {"[[job]]\nout = \"a\"\n",
       "wendro.toml:1: job: this [[job]] has no template; add template = \"FILE\""},
      {"[[job]]\ntemplate = \"entity.cs.wdt\"\nout = \"a\"\ninto = \"b\"\n",
       "wendro.toml:1: job: this [[job]] has both out and into; give one of them"},
      {"[job]\ntemplate = \"entity.cs.wdt\"\n",
       "wendro.toml:1: job: write each job as [[job]], not [job]"},
      {"db = \"shop.db\"\n", "wendro.toml: it has no [[job]]; add one with a template"},
      {"[[job]]\ntemplate = entity.cs.wdt\n", "wendro.toml:2: "},
  };
  for (const auto& c : cases) {
    std::string expected = c.message;
    // {} stands for the temporary folder, whose name is known only at run time. Only the first one
    // is replaced, which is enough as no message holds two.
    if (auto at = expected.find("{}"); at != std::string::npos)
      expected.replace(at, 2, folder_.Path());
    std::string refusal = Refusal(c.toml);
    // An expectation that ends in a colon and a blank is a prefix: only the file and line are
    // checked. A full message must not end that way, or its wording would go unchecked.
    if (expected.ends_with(": ")) {
      EXPECT_TRUE(refusal.starts_with(expected)) << refusal;  // toml++'s own words follow
    } else {
      EXPECT_EQ(refusal, expected) << c.toml;
    }
  }
}

}  // namespace
}  // namespace wendro::project
