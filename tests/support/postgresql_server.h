// Where the tests' PostgreSQL server is: read from the state file that the
// server fixture (tests/servers/postgresql_server.sh) writes.
#pragma once

#include <string>

#include "support/server_state.h"

namespace wendro::test_support {

struct PostgreSQLServer : FixtureServer {
  std::string host;  // the socket folder

  // A libpq key/value text for the superuser over the socket.
  std::string Conninfo(const std::string& db = "") const;
  // A postgresql:// URI for login_user over the loopback port.
  std::string LoginUri(const std::string& password_text) const;
  // An ODBC connection string for the PostgreSQL driver over the socket.
  std::string OdbcConnection(const std::string& db = "") const;
};

// The running server; throws std::runtime_error (failing the test) when the
// fixture did not start one.
const PostgreSQLServer& TestServer();

// Points the ODBC driver manager at the tests' odbcinst.ini.
void UseTestOdbcDrivers();

}  // namespace wendro::test_support
