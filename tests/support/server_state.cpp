/*
 * Parses a fixture's state file into a map, copies the shared facts into a FixtureServer, and
 * exports its ODBC folder to the process environment.
 */
#include "support/server_state.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace wendro::test_support {

std::map<std::string, std::string> ReadServerState(const char* variable, const char* server) {
  const char* path = std::getenv(variable);
  if (!path)
    throw std::runtime_error(std::string(variable) + " is not set: run this test through ctest");
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error(std::string("no ") + server + " test server: " + path + " is missing");
  std::map<std::string, std::string> state;
  for (std::string line; std::getline(in, line);) {
    // Splits at the first equals sign, so "A=b=c" gives key "A" and value "b=c". Lines without one
    // are skipped, and a repeated key keeps its last value.
    auto eq = line.find('=');
    if (eq != std::string::npos) state[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return state;
}

std::string FirstLineOf(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

void ReadFixtureServer(const std::map<std::string, std::string>& state, const std::string& prefix,
                       const std::string& odbc_key, FixtureServer& server) {
  // A missing key makes at() throw std::out_of_range instead of leaving a field empty.
  server.port = state.at(prefix + "PORT");
  server.user = state.at(prefix + "USER");
  server.database = state.at(prefix + "DATABASE");
  server.login_user = state.at(prefix + "LOGIN_USER");
  server.odbc_sys_ini = state.at(odbc_key);
  server.password = FirstLineOf(state.at(prefix + "PASSWORD_FILE"));
}

void UseOdbcDriversOf(const FixtureServer& server) {
  setenv("ODBCSYSINI", server.odbc_sys_ini.c_str(), 1);
  setenv("ODBCINSTINI", "odbcinst.ini", 1);
}

}  // namespace wendro::test_support
