// A database of its own for one test on the tests' PostgreSQL server:
// created with the given SQL loaded, dropped when the object ends.
#pragma once

#include <string>

namespace wendro::test_support {

// Runs SQL (UTF-8) on a database of the test server as its superuser; throws
// std::runtime_error with the server's message when it fails.
void ExecuteSql(const std::string& database, const std::string& sql);

class ScratchDatabase {
 public:
  // `name` must be a plain identifier, unique among the tests;
  // `create_options` follow CREATE DATABASE name (an ENCODING, ...).
  ScratchDatabase(std::string name, const std::string& sql, const std::string& create_options = "");
  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  const std::string& Name() const { return name_; }
  std::string Conninfo() const;

 private:
  std::string name_;
};

}  // namespace wendro::test_support
