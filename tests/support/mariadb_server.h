// Where the tests' MariaDB server is, read from the state file that the
// server fixture (tests/servers/mariadb_server.sh) writes, and how the tests
// talk to it: URIs for the source, ODBC connection strings, and SQL run as
// the server's root account to set up what a test needs.
#pragma once

#include <string>

#include "support/connection_text.h"
#include "support/server_state.h"

namespace wendro::test_support {

// `user` is root.
struct MariaDBServer : FixtureServer {
  std::string socket;

  // A mysql:// URI for root over the socket.
  std::string SocketUri(const std::string& db = "") const;
  // A mysql:// URI for `user` with `password` (percent-encoded here) over
  // the loopback port `tcp_port` (the server's when empty).
  std::string TcpUri(const std::string& user, const std::string& password,
                     const std::string& tcp_port = "", const std::string& db = "") const;
  // An ODBC connection string for the MariaDB driver, root over the socket.
  std::string OdbcConnection(const std::string& db = "") const;
};

// The running server; throws std::runtime_error (failing the test) when the
// fixture did not start one.
const MariaDBServer& TestMariaDBServer();

// Points the ODBC driver manager at the fixture's odbcinst.ini.
void UseMariaDBOdbcDriver();

// Runs SQL (several statements) as root; throws std::runtime_error with the
// server's message when it fails.
void ExecuteMariaDBSql(const std::string& sql);

// The text as a SQL string literal, quotes and backslashes escaped.
std::string MariaDBLiteral(const std::string& text);

}  // namespace wendro::test_support
