// The templates a serve session offers: one over --schema, or one per job
// of a project file with the job's source, selection, text options and
// Mustache types reaching its previews; and what is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cli/inputs.h"
#include "serve/serve_jobs.h"
#include "support/temp_folder.h"

namespace wendro::serve {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

constexpr const char* kSchema = R"({"Author": "Schema Author",
  "Tables": [{"Name": "Orders", "Fields": [{"Name": "Id", "StringType": "int"}]}],
  "Views": [{"Name": "Late", "Fields": [{"Name": "Id", "StringType": "int"}]}]})";

constexpr const char* kProject = R"(schema = "schema.json"
author = "Ann"

[[job]]
template = "entity.wdt"
out = "gen"

[[job]]
template = "names.mustache"
kind = "view"
types = { int = "int32" }
out = "gen"
)";

// The current folder for the length of a test.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : old_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

class ServeJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteFileBytes(folder_ / "schema.json", kSchema);
    testing::WriteFileBytes(folder_ / "entity.wdt",
                            "write cg.author; write \" \"; write db.tbl.name;");
    testing::WriteFileBytes(folder_ / "names.mustache",
                            "{{name}}:{{#fields}}{{langType}}{{/fields}}");
    testing::WriteFileBytes(folder_ / "wendro.toml", kProject);
    project_.project = folder_ / "wendro.toml";
  }

  // The job's template over all its objects.
  static std::string Output(const ServeJob& job) {
    PreviewRequest request{job.template_path, job.template_text, {}};
    for (const jobs::SelectedObject& object : job.objects) request.objects.push_back(&object);
    PreviewResult result = RunPreview(job.context, request);
    EXPECT_EQ(result.outcome, "ok") << job.template_path;
    return result.code;
  }

  static std::vector<std::string> Names(const ServeJob& job) {
    std::vector<std::string> names;
    for (const jobs::SelectedObject& object : job.objects) names.push_back(object.name);
    return names;
  }

  static std::string Refusal(const cli::ServeOptions& options) {
    try {
      ReadServeJobs(options);
    } catch (const cli::InputError& error) {
      return error.what();
    }
    return "(no error)";
  }

  testing::TempFolder folder_;
  cli::ServeOptions project_;
};

TEST_F(ServeJobsTest, EachJobOfAProjectRunsOverItsOwnObjectsAndOptions) {
  ServeJobs served = ReadServeJobs(project_);
  ASSERT_EQ(served.jobs.size(), 2u);
  EXPECT_EQ(served.first, 0u);
  const ServeJob& entity = served.jobs[0];
  const ServeJob& names = served.jobs[1];
  EXPECT_THAT(entity.place, EndsWith("wendro.toml:4"));
  EXPECT_THAT(names.place, EndsWith("wendro.toml:8"));
  EXPECT_THAT(Names(entity), ElementsAre("Orders"));
  EXPECT_THAT(Names(names), ElementsAre("Late"));
  EXPECT_EQ(Output(entity), "Ann Orders");  // the project's author over the schema's
  EXPECT_EQ(Output(names), "Late:int32");   // the job's types
  EXPECT_TRUE(names.Saveable());
}

TEST_F(ServeJobsTest, TemplateChoosesTheJobToStartWith) {
  project_.template_path = folder_ / "./names.mustache";
  EXPECT_EQ(ReadServeJobs(project_).first, 1u);
}

TEST_F(ServeJobsTest, ASchemaGivesOneTemplateOverEveryKindOfObject) {
  cli::ServeOptions options;
  options.source.schema_file = folder_ / "schema.json";
  options.template_path = folder_ / "entity.wdt";
  ServeJobs served = ReadServeJobs(options);
  ASSERT_EQ(served.jobs.size(), 1u);
  EXPECT_THAT(Names(served.jobs[0]), ElementsAre("Orders", "Late"));
  EXPECT_EQ(Output(served.jobs[0]), "Schema Author OrdersSchema Author Late");
  EXPECT_EQ(served.jobs[0].place, "");

  options.template_path.clear();
  EXPECT_FALSE(ReadServeJobs(options).jobs[0].Saveable());
}

TEST_F(ServeJobsTest, TheProjectFileOfTheCurrentFolderServesWithoutOptions) {
  InFolder here(folder_.Path());
  EXPECT_EQ(ReadServeJobs({}).jobs.size(), 2u);
}

TEST_F(ServeJobsTest, RefusesWhatDoesNotFit) {
  struct Case {
    const char* what;
    std::function<void(cli::ServeOptions&)> change;
    const char* refusal;
  };
  const Case cases[] = {
      {"a source option beside the project",
       [](cli::ServeOptions& o) {
         o.given_options = {"--project", "--schema"};
       },
       "--schema does not go with --project: set it in "},
      {"a template of no job",
       [this](cli::ServeOptions& o) { o.template_path = folder_ / "other.wdt"; },
       "other.wdt is the template of no job of"},
      {"both sources",
       [](cli::ServeOptions& o) {
         o.project.clear();
         o.source.db = "shop.db";
         o.source.schema_file = "schema.json";
       },
       "give the schema with one of --db SOURCE and --schema FILE"},
      {"a job's mistake, at its place",
       [this](cli::ServeOptions&) {
         testing::WriteFileBytes(folder_ / "wendro.toml",
                                 std::string(kProject) + "table = [\"Nosuch\"]\n");
       },
       "wendro.toml:8: "},
  };
  for (const Case& c : cases) {
    SetUp();
    cli::ServeOptions options = project_;
    c.change(options);
    EXPECT_THAT(Refusal(options), HasSubstr(c.refusal)) << c.what;
  }
  fs::create_directory(folder_ / "empty");
  InFolder empty(folder_ / "empty");
  EXPECT_THAT(Refusal({}), HasSubstr("there is no wendro.toml in the current folder"));
}

}  // namespace
}  // namespace wendro::serve
