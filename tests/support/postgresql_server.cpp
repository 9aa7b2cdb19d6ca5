/*
 * Reads the PostgreSQL fixture's state on first use, keeps it for the process, and formats it as
 * libpq, URI and ODBC connection texts. The host is the socket folder, while the login URI goes
 * over TCP.
 */
#include "support/postgresql_server.h"

#include "support/server_state.h"

namespace wendro::test_support {
namespace {

PostgreSQLServer Load() {
  auto state = ReadServerState("WENDRO_PG_STATE", "PostgreSQL");
  PostgreSQLServer server;
  ReadFixtureServer(state, "WENDRO_PG_", "WENDRO_ODBCSYSINI", server);
  server.host = state.at("WENDRO_PG_HOST");
  return server;
}

}  // namespace

std::string PostgreSQLServer::Conninfo(const std::string& db) const {
  return "host=" + host + " port=" + port + " user=" + user +
         " dbname=" + (db.empty() ? database : db);
}

std::string PostgreSQLServer::LoginUri(const std::string& password_text) const {
  // The password goes in as given, so a character with a meaning in URIs must already be
  // percent-encoded by the caller.
  return "postgresql://" + login_user + ":" + password_text + "@127.0.0.1:" + port + "/" + database;
}

std::string PostgreSQLServer::OdbcConnection(const std::string& db) const {
  return "Driver={PostgreSQL Unicode};Servername=" + host + ";Port=" + port + ";Username=" + user +
         ";Database=" + (db.empty() ? database : db) + ";";
}

const PostgreSQLServer& TestServer() {
  static const PostgreSQLServer server = Load();
  return server;
}

void UseTestOdbcDrivers() {
  UseOdbcDriversOf(TestServer());
}

}  // namespace wendro::test_support
