// Time to read a schema of 1,000 tables of 20 columns from a local MariaDB
// server, natively and through the MariaDB ODBC driver, and the number of
// queries each source sends for it (counted by a proxy in front of the
// server).
//
// The benchmark starts its own server with the tests' fixture script and
// stops it at the end:  build/release/bench/mariadb_source_bench
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "server_bench.h"
#include "sources/mariadb_source.h"
#include "sources/odbc_source.h"
#include "support/cutting_proxy.h"
#include "support/mariadb_server.h"

namespace {

using wendro::test_support::TestMariaDBServer;

constexpr int kTables = 1000;
constexpr int kColumns = 20;

const char* const kColumnTypes[] = {"varchar(50)", "int",        "decimal(18,2)",
                                    "datetime",    "tinyint(1)", "text"};

std::string SchemaSql() {
  std::string sql = "CREATE DATABASE bench; USE bench;\n";
  for (int t = 0; t < kTables; ++t) {
    sql += "CREATE TABLE table_" + std::to_string(t) + " (id int AUTO_INCREMENT PRIMARY KEY";
    for (int c = 1; c < kColumns; ++c) {
      sql += ", column_" + std::to_string(c) + " " + kColumnTypes[c % std::size(kColumnTypes)];
      if (c % 3 == 0) sql += " NOT NULL";
    }
    sql += ");\n";
  }
  return sql + "GRANT SELECT ON bench.* TO wendro_login@'%';\n";
}

std::string NativeUri(const std::string& port = "") {
  const auto& server = TestMariaDBServer();
  return server.TcpUri(server.login_user, server.password, port, "bench");
}

std::string OdbcConnection(const std::string& port = "") {
  const auto& server = TestMariaDBServer();
  return "Driver={MariaDB};Server=127.0.0.1;Port=" + (port.empty() ? server.port : port) +
         ";Uid=" + server.login_user + ";Pwd=" + server.password + ";Database=bench;";
}

void CheckTables(const wendro::sources::Schema& schema) {
  if (schema.tables.size() != kTables)
    throw std::runtime_error("the schema does not have 1,000 tables");
}

// The queries one read sends, through a counting proxy.
template <typename Read>
double QueriesOf(Read read) {
  wendro::test_support::CuttingProxy proxy(TestMariaDBServer().port, 1 << 30,
                                           wendro::test_support::WireProtocol::kMariaDB);
  read(std::to_string(proxy.Port()));
  return proxy.QueriesSeen();
}

void BM_ReadMariaDB(benchmark::State& state) {
  for (auto _ : state) CheckTables(wendro::sources::ReadMariaDB(NativeUri(), {}));
  state.counters["queries"] = QueriesOf([](const std::string& port) {
    CheckTables(wendro::sources::ReadMariaDB(NativeUri(port), {}));
  });
}

void BM_ReadMariaDBThroughOdbc(benchmark::State& state) {
  wendro::test_support::UseMariaDBOdbcDriver();
  for (auto _ : state) CheckTables(wendro::sources::ReadOdbc(OdbcConnection(), {}));
  state.counters["queries"] = QueriesOf([](const std::string& port) {
    CheckTables(wendro::sources::ReadOdbc(OdbcConnection(port), {}));
  });
}

BENCHMARK(BM_ReadMariaDB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMariaDBThroughOdbc)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return wendro::bench::RunWithServer(argc, argv,
                                      {"mariadb_source_bench", "MariaDB", WENDRO_MARIADB_SCRIPT,
                                       "WENDRO_MARIADB_STATE", "wendro-bench-mariadb"},
                                      SchemaSql());
}
