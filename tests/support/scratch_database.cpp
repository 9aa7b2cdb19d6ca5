/*
 * Runs SQL over a fresh libpq connection per call, and builds on that a database that lives as
 * long as its object.
 */
#include "support/scratch_database.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

#include "support/postgresql_server.h"

namespace wendro::test_support {

void ExecuteSql(const std::string& database, const std::string& sql) {
  std::unique_ptr<PGconn, decltype(&PQfinish)> conn(
      PQconnectdb((TestServer().Conninfo(database) + " client_encoding=UTF8").c_str()), &PQfinish);
  if (PQstatus(conn.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn.get()));
  std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), sql.c_str()), &PQclear);
  auto status = PQresultStatus(result.get());
  // An empty SQL text gives PGRES_EMPTY_QUERY, which would throw here, hence the constructor's
  // check for empty SQL.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw std::runtime_error(sql + ": " + PQresultErrorMessage(result.get()));
  }
}

ScratchDatabase::ScratchDatabase(std::string name, const std::string& sql,
                                 const std::string& create_options)
    : name_(std::move(name)) {
  // Clears what an aborted run left behind. Dropping and creating are separate calls because
  // neither may run inside the implicit transaction of a multi-statement PQexec.
  ExecuteSql("postgres", "DROP DATABASE IF EXISTS " + name_);
  ExecuteSql("postgres", "CREATE DATABASE " + name_ + " " + create_options);
  if (!sql.empty()) ExecuteSql(name_, sql);
}

ScratchDatabase::~ScratchDatabase() {
  try {
    // FORCE ends sessions still open on the database, which would otherwise block the drop.
    ExecuteSql("postgres", "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  } catch (const std::exception&) {
    // The server goes away with the fixture anyway.
  }
}

std::string ScratchDatabase::Conninfo() const {
  return TestServer().Conninfo(name_);
}

}  // namespace wendro::test_support
