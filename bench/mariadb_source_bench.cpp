// Time to read a schema of 1,000 tables of 20 columns from a local MariaDB
// server, natively and through the MariaDB ODBC driver, and the number of
// queries each source sends for it (counted by a proxy in front of the
// server).
//
// The benchmark starts its own server with the tests' fixture script and
// stops it at the end:  build/release/bench/mariadb_source_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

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

int Server(const std::string& command, const std::string& state_file,
           const std::string& sql_file = "") {
  std::string line = std::string("'") + WENDRO_MARIADB_SCRIPT + "' " + command + " '" + state_file +
                     "' " + (sql_file.empty() ? "" : "'" + sql_file + "'");
  return std::system(line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  auto folder = std::filesystem::temp_directory_path();
  std::string state_file =
      (folder / ("wendro-bench-mariadb-" + std::to_string(getpid()) + ".env")).string();
  std::string sql_file =
      (folder / ("wendro-bench-mariadb-" + std::to_string(getpid()) + ".sql")).string();
  std::ofstream(sql_file) << SchemaSql();
  if (Server("start", state_file, sql_file) != 0) {
    std::fprintf(stderr, "mariadb_source_bench: the MariaDB server did not start\n");
    return 1;
  }
  setenv("WENDRO_MARIADB_STATE", state_file.c_str(), 1);
  int status = 0;
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mariadb_source_bench: %s\n", error.what());
    status = 1;
  }
  Server("stop", state_file);
  std::filesystem::remove(sql_file);
  benchmark::Shutdown();
  return status;
}
