// A loopback TCP proxy in front of the tests' PostgreSQL server that drops
// the connection in the middle of a session: it forwards the startup and the
// first `queries_allowed` queries, and closes both sides when the client
// sends the next one. Each client connection is cut the same way.
//
// It reads the client's side of the protocol just far enough to count
// queries (a Parse or a simple Query message starts one), so the client must
// not ask for TLS or GSS encryption (sslmode=disable, gssencmode=disable).
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace wendro::test_support {

class CuttingProxy {
 public:
  CuttingProxy(const std::string& server_port, int queries_allowed);
  ~CuttingProxy();
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  int Port() const { return port_; }

 private:
  void Serve();
  void Relay(int client);

  int server_port_;
  int queries_allowed_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace wendro::test_support
