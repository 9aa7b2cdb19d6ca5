// The end-to-end fixture: a folder per test and the sample database.
#include "e2e/fixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace wendro::e2e {

namespace fs = std::filesystem;

void CommandTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps apart runs of the same test from other builds.
  dir_ = fs::path(::testing::TempDir()) / ("wendro_e2e_" + std::to_string(getpid()) + "_" +
                                           info->test_suite_name() + "_" + info->name());
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

void CommandTest::TearDown() {
  if (!HasFailure()) fs::remove_all(dir_);
}

void CommandTest::Write(const std::string& name, const std::string& content) const {
  fs::create_directories(Path(name).parent_path());
  std::ofstream(Path(name), std::ios::binary) << content;
}

std::string CommandTest::Read(const std::string& name) const {
  std::ifstream file(Path(name), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string CommandTest::ShopDatabase(const std::string& name) const {
  std::ifstream file(ExamplesDir() / "shop.sql");
  std::ostringstream sql;
  sql << file.rdbuf();
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(Path(name).c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return name;
}

std::vector<std::string> CommandTest::FilesIn(const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Path(folder), error)) {
    std::string name = entry.path().filename().string();
    if (name != ".wendro-lock" && name != ".wendro-manifest") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Describe(const Outcome& outcome) {
  return "status " + std::to_string(outcome.status) + "\n--- stdout:\n" + outcome.out +
         "\n--- stderr:\n" + outcome.err;
}

}  // namespace wendro::e2e
