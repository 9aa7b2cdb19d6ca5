// The Mustache samples over a PostgreSQL schema whose tables reference each
// other: keys of one and two columns, a column in two keys, a table
// referenced twice by another, and a table referencing itself. The C#
// entities' navigation properties must have a name of their own per key to
// compile with mcs; the TypeScript, Python and Go samples pass tsc --strict,
// the Python compiler and go vet; and the data a template sees follows the
// JSON schema of docs/mustache.md.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/command_run.h"
#include "support/postgresql_server.h"
#include "support/scratch_database.h"
#include "support/temp_folder.h"

namespace wendro {
namespace {

using test_support::TestServer;
using ::testing::HasSubstr;

const std::string kTemplates = std::string(WENDRO_EXAMPLES) + "/templates/";

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reviews reference members twice, the way an author and a reviewer would.
const char kReviews[] =
    "CREATE TABLE reviews (\n"
    "  id integer PRIMARY KEY,\n"
    "  issue_id bigint NOT NULL REFERENCES issues (id),\n"
    "  author_id integer NOT NULL REFERENCES members (id),\n"
    "  reviewer_id integer REFERENCES members (id)\n"
    ");\n";

// A database of each test's own, since ctest runs the tests at once.
std::string DatabaseOfThisTest() {
  std::string name = "mustache_";
  for (char c : std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name.substr(0, 63);
}

class MustachePostgreSQL : public ::testing::Test {
 protected:
  std::string Uri() const {
    return "postgresql://" + TestServer().user + "@/" + tracker_.Name() +
           "?host=" + TestServer().host + "&port=" + TestServer().port;
  }
  test_support::CommandResult Wendro(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--db", Uri()});
    return test_support::RunCommand(WENDRO_COMMAND, arguments);
  }
  // Generates a sample for every table of the public schema, with
  // `option` (--out or --into) writing to `target` in the test's folder.
  void Generate(const std::string& name, const std::string& types, const std::string& option,
                const std::string& target) {
    test_support::CommandResult r =
        Wendro({"generate", "--template", kTemplates + name, "--types", kTemplates + types,
                "--schema-name", "public", option, folder_ / target, "--quiet"});
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
  }
  int Shell(const std::string& command) const {
    return std::system(("cd '" + folder_.Path() + "' && " + command + " > log 2>&1").c_str());
  }

  test_support::ScratchDatabase tracker_{
      DatabaseOfThisTest(),
      ReadText(std::string(WENDRO_SERVER_FILES) + "/model_postgresql.sql") + kReviews};
  testing::TempFolder folder_;
};

TEST_F(MustachePostgreSQL, CSharpNavigationPropertiesHaveANameOfTheirOwnPerKey) {
  Generate("entity.cs.mustache", "csharp.types.json", "--out", "out");
  EXPECT_THAT(ReadText(folder_ / "out/reviews.cs"),
              HasSubstr("public Members MembersByReviewerId { get; set; }"));
  testing::WriteFileBytes(
      folder_ / "Use.cs",
      "using Shop.Model;\n"
      "public static class Use {\n"
      "  public static int Link(Members author, Members reviewer, Issues parent, Issues child,\n"
      "                         Projects project, Reviews review) {\n"
      "    review.MembersByAuthorId = author; author.ReviewsListByAuthorId.Add(review);\n"
      "    review.MembersByReviewerId = reviewer; reviewer.ReviewsListByReviewerId.Add(review);\n"
      "    child.IssuesByParentId = parent; parent.IssuesListByParentId.Add(child);\n"
      "    child.ProjectsByOwnerIdCode = project; project.IssuesListByOwnerIdCode.Add(child);\n"
      "    child.MembersByOwnerId = author; author.IssuesListByOwnerId.Add(child);\n"
      "    review.IssuesByIssueId = child; child.ReviewsListByIssueId.Add(review);\n"
      "    return parent.IssuesListByParentId.Count + author.ProjectsListByOwnerId.Count;\n"
      "  }\n"
      "}\n");
  EXPECT_EQ(Shell("mcs -warnaserror -target:library -out:tracker.dll Use.cs -recurse:'out/*.cs'"),
            0)
      << ReadText(folder_ / "log");
}

// Each sample with its types, where it goes, and its language's check.
TEST_F(MustachePostgreSQL, SamplesPassTheirLanguagesTools) {
  const std::string tsc = std::string(WENDRO_SOURCE_DIR) + "/tools/npm/node_modules/.bin/tsc";
  const struct {
    const char *name, *types, *option, *target;
    std::string check;
  } samples[] = {
      {"interface.ts.mustache", "typescript.types.json", "--out", "ts",
       "'" + tsc + "' --strict --noEmit --target es2020 --module commonjs ts/*.ts"},
      {"dataclass.py.mustache", "python.types.json", "--out", "py",
       "/usr/bin/python3 -m py_compile py/*.py"},
      {"models.go.mustache", "go.types.json", "--into", "go/models.go",
       "cd go && GOCACHE=\"$PWD/.cache\" GO111MODULE=off go vet models.go"},
  };
  for (const auto& sample : samples) {
    Generate(sample.name, sample.types, sample.option, sample.target);
    EXPECT_EQ(Shell(sample.check), 0) << sample.name << ": " << ReadText(folder_ / "log");
  }
}

// Every kind of object of both schemas: enums, arrays, domains, checks,
// indexes on expressions, functions with results and a procedure.
TEST_F(MustachePostgreSQL, PrintedDataFollowsTheDocumentedSchema) {
  testing::WriteFileBytes(folder_ / "t.mustache", "");
  test_support::CommandResult r =
      Wendro({"generate", "--template", folder_ / "t.mustache", "--kind", "all", "--print-data"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* member :
       {"\"value\": \"closed, for good\"", "\"expression\": \"points >= 0::numeric\"",
        "\"returnType\": \"numeric\"", "\"comment\": \"People who post\"",
        "\"onUpdate\": \"CASCADE\"", "\"isArray\": true", "\"isComputed\": true"}) {
    EXPECT_THAT(r.out, HasSubstr(member));
  }
  testing::WriteFileBytes(folder_ / "data.json", r.out);
  const std::string source = WENDRO_SOURCE_DIR;
  EXPECT_EQ(Shell("/usr/bin/python3 '" + source + "/tests/e2e/check_json_schema.py' '" + source +
                  "/docs/mustache.md' data.json"),
            0)
      << ReadText(folder_ / "log");
}

}  // namespace
}  // namespace wendro
