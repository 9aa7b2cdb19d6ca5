// The state file a server fixture script (tests/servers/*_server.sh)
// writes: one KEY=VALUE line per fact about the running server, and the
// facts that every fixture writes, which each server's own struct extends.
#pragma once

#include <map>
#include <string>

namespace wendro::test_support {

// The assignments of the state file that the environment variable
// `variable` names; throws std::runtime_error (failing the test) when it is
// not set or the file is missing, saying which `server` is not running.
std::map<std::string, std::string> ReadServerState(const char* variable, const char* server);

// The first line of the file at `path`, for the password files the
// fixtures write.
std::string FirstLineOf(const std::string& path);

// What every server fixture tells of its server.
struct FixtureServer {
  std::string port;
  std::string user;        // the superuser, trusted on the local socket
  std::string database;    // holds the sample schema
  std::string login_user;  // logs in with `password`, over TCP too
  std::string password;
  std::string odbc_sys_ini;  // the folder of the fixture's odbcinst.ini
};

// Those facts from a state file whose keys start with `prefix`
// ("WENDRO_PG_"); `odbc_key` is the key of the odbcinst.ini folder.
void ReadFixtureServer(const std::map<std::string, std::string>& state, const std::string& prefix,
                       const std::string& odbc_key, FixtureServer& server);

// Points the ODBC driver manager at the fixture's odbcinst.ini.
void UseOdbcDriversOf(const FixtureServer& server);

}  // namespace wendro::test_support
