#include "support/postgresql_server.h"

#include <cstdlib>
#include <stdexcept>

#include "support/server_state.h"

namespace wendro::test_support {
namespace {

PostgreSQLServer Load() {
  auto state = ReadServerState("WENDRO_PG_STATE", "PostgreSQL");
  PostgreSQLServer server;
  server.host = state.at("WENDRO_PG_HOST");
  server.port = state.at("WENDRO_PG_PORT");
  server.user = state.at("WENDRO_PG_USER");
  server.database = state.at("WENDRO_PG_DATABASE");
  server.login_user = state.at("WENDRO_PG_LOGIN_USER");
  server.odbc_sys_ini = state.at("WENDRO_ODBCSYSINI");
  server.password = FirstLineOf(state.at("WENDRO_PG_PASSWORD_FILE"));
  return server;
}

}  // namespace

std::string PostgreSQLServer::Conninfo(const std::string& db) const {
  return "host=" + host + " port=" + port + " user=" + user +
         " dbname=" + (db.empty() ? database : db);
}

std::string PostgreSQLServer::LoginUri(const std::string& password_text) const {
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
  const std::string& folder = TestServer().odbc_sys_ini;
  setenv("ODBCSYSINI", folder.c_str(), 1);
  setenv("ODBCINSTINI", "odbcinst.ini", 1);
}

}  // namespace wendro::test_support
