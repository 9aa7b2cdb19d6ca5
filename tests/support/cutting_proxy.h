// A loopback TCP proxy in front of one of the tests' database servers that
// drops the connection in the middle of a session: it forwards the startup
// and the first `queries_allowed` queries, and closes both sides when the
// client sends the next one. Each client connection is cut the same way,
// and the proxy counts the queries it saw, so a test can also tell how many
// a reader sends.
//
// It reads the client's side of the protocol just far enough to count
// queries: for PostgreSQL a Parse or a simple Query message starts one, so
// the client must not ask for TLS or GSS encryption (sslmode=disable,
// gssencmode=disable); for MariaDB/MySQL a command packet (sequence number
// 0) that is a query or a statement to prepare.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace wendro::test_support {

enum class WireProtocol { kPostgreSQL, kMariaDB };

class CuttingProxy {
 public:
  CuttingProxy(const std::string& server_port, int queries_allowed,
               WireProtocol protocol = WireProtocol::kPostgreSQL);
  ~CuttingProxy();
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  int Port() const { return port_; }
  // The queries the clients sent so far, over every connection.
  int QueriesSeen() const { return queries_seen_; }

 private:
  void Serve();
  void Relay(int client);

  int server_port_;
  int queries_allowed_;
  WireProtocol protocol_;
  std::atomic<int> queries_seen_{0};
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace wendro::test_support
