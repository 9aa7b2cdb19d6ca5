// The main function of a benchmark that reads a real database server.
//
// The server is one of the tests' fixture servers, started by its script
// in a temporary folder with the benchmark's schema loaded and stopped
// when the benchmarks end (or throw), so a run leaves nothing behind. The
// script's state file is named in the environment variable through which
// the tests' fixture finds the running server.
#pragma once

#include <string>

namespace wendro::bench {

struct FixtureServer {
  const char* program;         // the benchmark, as its messages name it
  const char* server;          // "PostgreSQL", "MariaDB"
  const char* script;          // the fixture script under tests/servers/
  const char* state_variable;  // where the fixture looks for its state file
  const char* file_prefix;     // of the state and SQL files in the temporary folder
};

// Starts the server with `sql` loaded, runs the registered benchmarks and
// stops it; the process's exit status.
int RunWithServer(int argc, char** argv, const FixtureServer& fixture, const std::string& sql);

}  // namespace wendro::bench
