/*
 * Passes bytes between a client and a database server on the loopback, and closes both connections
 * once the client has sent more queries than allowed. The constructor opens a listening port and
 * starts a thread running Serve, which hands each accepted client to Relay. Relay shows the
 * client's bytes to a counter for the chosen protocol before it forwards them, while the server's
 * answers pass uncounted. The stop flag and the query total are atomic, as the test's thread and
 * the proxy's thread share them.
 */
#include "support/cutting_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace wendro::test_support {
namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Counts the queries in the client's byte stream, across reads.
class QueryCounter {
 public:
  virtual ~QueryCounter() = default;
  // Adds bytes; returns the number of queries begun so far.
  virtual int Feed(const unsigned char* data, std::size_t size) = 0;
};

class PostgreSQLQueryCounter : public QueryCounter {
 public:
  int Feed(const unsigned char* data, std::size_t size) override {
    buffer_.insert(buffer_.end(), data, data + size);
    std::size_t at = 0;
    while (true) {
      std::size_t header = started_ ? 5 : 4;  // the startup message has no type byte
      if (buffer_.size() - at < header) break;
      uint32_t length = BigEndian32(&buffer_[at + header - 4]);
      // The length field includes its own four bytes but not the type byte, so a query message
      // with length 10 occupies 11 bytes.
      std::size_t whole = (started_ ? 1 : 0) + length;
      if (buffer_.size() - at < whole) break;
      if (started_ && (buffer_[at] == 'P' || buffer_[at] == 'Q')) ++queries_;
      at += whole;
      started_ = true;
    }
    // Only whole messages are removed. The beginning of a message cut off by the read stays until
    // the next call brings the rest.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
    return queries_;
  }

 private:
  std::vector<unsigned char> buffer_;
  bool started_ = false;
  int queries_ = 0;
};

// MariaDB/MySQL packets: a 3-byte little-endian length, a sequence number,
// the payload. A command starts a new sequence at 0; the handshake's
// packets never do.
class MariaDBQueryCounter : public QueryCounter {
 public:
  int Feed(const unsigned char* data, std::size_t size) override {
    buffer_.insert(buffer_.end(), data, data + size);
    std::size_t at = 0;
    // Four header bytes and the first payload byte are needed to recognise a command. With length
    // bytes 0x10, 0x01, 0x00 the payload is 272 bytes and the packet 276.
    while (buffer_.size() - at >= 5) {
      std::size_t length =
          buffer_[at] | (std::size_t{buffer_[at + 1]} << 8) | (std::size_t{buffer_[at + 2]} << 16);
      if (buffer_.size() - at < 4 + length) break;
      constexpr unsigned char kQuery = 0x03, kPrepare = 0x16;
      if (buffer_[at + 3] == 0 && (buffer_[at + 4] == kQuery || buffer_[at + 4] == kPrepare))
        ++queries_;
      at += 4 + length;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
    return queries_;
  }

 private:
  std::vector<unsigned char> buffer_;
  int queries_ = 0;
};

}  // namespace

CuttingProxy::CuttingProxy(const std::string& server_port, int queries_allowed,
                           WireProtocol protocol)
    : server_port_(std::stoi(server_port)), queries_allowed_(queries_allowed), protocol_(protocol) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose a free port, which getsockname then writes back into the
  // address.
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the cutting proxy cannot listen on the loopback");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because Serve uses the listening socket at once.
  thread_ = std::thread([this] { Serve(); });
}

CuttingProxy::~CuttingProxy() {
  // Serve and Relay wake from an idle poll after 50 ms and then see the flag. The listener is
  // closed only after the join, when the thread no longer polls it.
  stopping_ = true;
  thread_.join();
  close(listener_);
}

void CuttingProxy::Serve() {
  while (!stopping_) {
    pollfd wait{listener_, POLLIN, 0};
    if (poll(&wait, 1, 50) <= 0) continue;
    int client = accept(listener_, nullptr, nullptr);
    if (client >= 0) Relay(client);
  }
}

// One connection at a time is enough for a schema reader.
void CuttingProxy::Relay(int client) {
  int server = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(server_port_);
  if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(client);
    if (server >= 0) close(server);
    return;
  }
  // A new counter for each connection makes the allowance start afresh, and its parsing start at
  // the handshake.
  std::unique_ptr<QueryCounter> counter;
  if (protocol_ == WireProtocol::kMariaDB) {
    counter = std::make_unique<MariaDBQueryCounter>();
  } else {
    counter = std::make_unique<PostgreSQLQueryCounter>();
  }
  int counted = 0;
  unsigned char buffer[16384];
  while (!stopping_) {
    pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    if (poll(ends, 2, 50) <= 0) continue;
    if (ends[0].revents) {
      ssize_t n = read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      int queries = counter->Feed(buffer, static_cast<std::size_t>(n));
      // Feed returns the total for this connection, while queries_seen_ runs over all of them, so
      // only the increase is added: a total of 3 after 2 adds 1.
      queries_seen_ += queries - counted;
      counted = queries;
      // Tested before the write, so the query over the limit never reaches the server. With 2
      // allowed, the third is counted in queries_seen_ but not forwarded, nor is anything else
      // that came in the same read.
      if (queries > queries_allowed_) break;
      if (write(server, buffer, static_cast<std::size_t>(n)) != n) break;
    }
    if (ends[1].revents) {
      ssize_t n = read(server, buffer, sizeof buffer);
      if (n <= 0 || write(client, buffer, static_cast<std::size_t>(n)) != n) break;
    }
  }
  close(client);
  close(server);
}

}  // namespace wendro::test_support
