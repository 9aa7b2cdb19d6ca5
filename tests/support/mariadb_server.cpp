/*
 * Turns the MariaDB fixture's state into URIs, an ODBC string and a direct client connection. The
 * first use of the server reads the state file, and later uses share that one object. An empty
 * database argument falls back to the fixture's default database.
 */
#include "support/mariadb_server.h"

#include <mysql.h>

#include <cctype>
#include <memory>
#include <stdexcept>

#include "support/server_state.h"

namespace wendro::test_support {
namespace {

MariaDBServer Load() {
  auto state = ReadServerState("WENDRO_MARIADB_STATE", "MariaDB");
  MariaDBServer server;
  ReadFixtureServer(state, "WENDRO_MARIADB_", "WENDRO_MARIADB_ODBCSYSINI", server);
  server.socket = state.at("WENDRO_MARIADB_SOCKET");
  return server;
}

}  // namespace

std::string MariaDBServer::SocketUri(const std::string& db) const {
  return "mysql://" + user + "@localhost/" + (db.empty() ? database : db) + "?socket=" + socket;
}

std::string MariaDBServer::TcpUri(const std::string& login, const std::string& password_text,
                                  const std::string& tcp_port, const std::string& db) const {
  return "mysql://" + PercentEncoded(login) + ":" + PercentEncoded(password_text) +
         "@127.0.0.1:" + (tcp_port.empty() ? port : tcp_port) + "/" + (db.empty() ? database : db);
}

std::string MariaDBServer::OdbcConnection(const std::string& db) const {
  return "Driver={MariaDB};Socket=" + socket + ";Uid=" + user +
         ";Database=" + (db.empty() ? database : db) + ";";
}

const MariaDBServer& TestMariaDBServer() {
  // If Load throws, the static stays uninitialised and the next call tries again.
  static const MariaDBServer server = Load();
  return server;
}

void UseMariaDBOdbcDriver() {
  UseOdbcDriversOf(TestMariaDBServer());
}

void ExecuteMariaDBSql(const std::string& sql) {
  std::unique_ptr<MYSQL, decltype(&mysql_close)> conn(mysql_init(nullptr), &mysql_close);
  const MariaDBServer& server = TestMariaDBServer();
  mysql_optionsv(conn.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
  // No default database is selected, so the SQL must name or select its own.
  if (!mysql_real_connect(conn.get(), "localhost", server.user.c_str(), nullptr, nullptr, 0,
                          server.socket.c_str(), CLIENT_MULTI_STATEMENTS)) {
    throw std::runtime_error(mysql_error(conn.get()));
  }
  if (mysql_query(conn.get(), sql.c_str()) != 0)
    throw std::runtime_error(sql + ": " + mysql_error(conn.get()));
  // A null from mysql_store_result means either a statement without rows or a failure, and
  // mysql_errno tells which. Each result has to be taken before the next can be read.
  do {
    if (MYSQL_RES* result = mysql_store_result(conn.get())) mysql_free_result(result);
    if (mysql_errno(conn.get())) throw std::runtime_error(sql + ": " + mysql_error(conn.get()));
  } while (mysql_next_result(conn.get()) == 0);
  // mysql_next_result gives -1 after the last result and a positive number when a later statement
  // failed; both end the loop.
  if (mysql_errno(conn.get())) throw std::runtime_error(sql + ": " + mysql_error(conn.get()));
}

std::string MariaDBLiteral(const std::string& text) {
  return BackslashQuoted(text);
}

}  // namespace wendro::test_support
