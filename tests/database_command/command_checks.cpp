/*
 * Runs the wendro command and compares what it prints for a database with what it prints for that
 * database's saved schema. Wendro() starts the command and hands back its status and output, on
 * which the round-trip check is built. The template list is separate, for tests that compare
 * sources with each other.
 */
#include "database_command/command_checks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"

namespace wendro::database_command {
namespace {

const std::string kFieldsTemplate = std::string(WENDRO_TEST_FILES) + "/fields.wdt";

}  // namespace

test_support::CommandResult Wendro(const std::vector<std::string>& arguments) {
  return test_support::RunCommand(WENDRO_COMMAND, arguments);
}

std::vector<std::string> TemplatesToCompare() {
  std::vector<std::string> templates = {kFieldsTemplate};
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(WENDRO_EXAMPLES) + "/templates")) {
    if (entry.path().extension() == ".wdt") templates.push_back(entry.path().string());
  }
  // Directory order is unspecified, hence the sort. It starts after the first entry, which is
  // always present, to keep fields.wdt in front.
  std::sort(templates.begin() + 1, templates.end());
  return templates;
}

void ExpectPrintedSchemaReadsBack(const std::string& source,
                                  const std::vector<std::string>& objects,
                                  const std::filesystem::path& folder,
                                  const std::string& expected) {
  test_support::CommandResult schema = Wendro({"schema", "--db", source});
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(schema.status, 0) << schema.err;
  testing::WriteFileBytes(folder / "schema.json", schema.out);
  std::vector<std::string> from_db = {"generate", "--template", kFieldsTemplate, "--db", source};
  std::vector<std::string> from_file = {"generate", "--template", kFieldsTemplate, "--schema",
                                        folder / "schema.json"};
  from_db.insert(from_db.end(), objects.begin(), objects.end());
  from_file.insert(from_file.end(), objects.begin(), objects.end());
  from_db.push_back("--quiet");
  from_file.push_back("--quiet");
  test_support::CommandResult direct = Wendro(from_db);
  test_support::CommandResult round_trip = Wendro(from_file);
  ASSERT_EQ(direct.status, 0) << direct.err;
  ASSERT_EQ(round_trip.status, 0) << round_trip.err;
  EXPECT_EQ(round_trip.out, direct.out) << source;
  // Equal outputs could both lack the objects, so the text itself is checked too.
  EXPECT_THAT(direct.out, ::testing::HasSubstr(expected)) << source;
}

}  // namespace wendro::database_command
