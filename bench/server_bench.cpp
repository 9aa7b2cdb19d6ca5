// Start, run, stop: the fixture script takes the command and its state
// file, and the SQL file to load on start.
#include "server_bench.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

namespace wendro::bench {
namespace {

// The result is the raw std::system status, so only a comparison with 0 is meaningful. The paths
// are wrapped in single quotes so that spaces in them survive the shell.
int Script(const FixtureServer& fixture, const std::string& command, const std::string& state_file,
           const std::string& sql_file = "") {
  std::string line = std::string("'") + fixture.script + "' " + command + " '" + state_file + "' " +
                     (sql_file.empty() ? "" : "'" + sql_file + "'");
  return std::system(line.c_str());
}

}  // namespace

int RunWithServer(int argc, char** argv, const FixtureServer& fixture, const std::string& sql) {
  benchmark::Initialize(&argc, argv);
  auto folder = std::filesystem::temp_directory_path();
  // The process id keeps simultaneous runs apart: prefix wendro-bench-mariadb in process 4321
  // gives wendro-bench-mariadb-4321.env and .sql.
  std::string stem = std::string(fixture.file_prefix) + "-" + std::to_string(getpid());
  std::string state_file = (folder / (stem + ".env")).string();
  std::string sql_file = (folder / (stem + ".sql")).string();
  // The unnamed stream closes at the end of this statement, so the SQL is flushed before the
  // script opens the file.
  std::ofstream(sql_file) << sql;
  if (Script(fixture, "start", state_file, sql_file) != 0) {
    std::fprintf(stderr, "%s: the %s server did not start\n", fixture.program, fixture.server);
    return 1;
  }
  setenv(fixture.state_variable, state_file.c_str(), 1);
  int status = 0;
  // Catching here lets a throwing benchmark still reach the stop and file removal below, with exit
  // status 1.
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", fixture.program, error.what());
    status = 1;
  }
  Script(fixture, "stop", state_file);
  std::filesystem::remove(sql_file);
  benchmark::Shutdown();
  return status;
}

}  // namespace wendro::bench
