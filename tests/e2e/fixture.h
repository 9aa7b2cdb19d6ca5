// The fixture of the end-to-end tests: a fresh folder per test, with the
// sample shop database built from examples/shop.sql on demand, and helpers
// to write inputs and read what the command wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/command_runner.h"

namespace wendro::e2e {

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // Builds the sample database under that name and returns the name.
  std::string ShopDatabase(const std::string& name = "shop.db") const;
  // The files in a folder of the test's folder, sorted, without the
  // command's own lock file and manifest (temporary files are listed).
  std::vector<std::string> FilesIn(const std::string& folder) const;

  Outcome Run(const std::vector<std::string>& args, const RunOptions& options = {}) const {
    return RunCommand(dir_, args, options);
  }

  static std::filesystem::path ExamplesDir() { return WENDRO_EXAMPLES; }

  std::filesystem::path dir_;
};

// Prints an outcome in a failure message.
std::string Describe(const Outcome& outcome);

}  // namespace wendro::e2e
