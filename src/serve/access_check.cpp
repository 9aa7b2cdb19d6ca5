// The token, Host and Origin checks of the preview server.
#include "serve/access_check.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace wendro::serve {

std::string NewToken() {
  std::ifstream random("/dev/urandom", std::ios::binary);
  std::array<unsigned char, 16> bytes{};
  if (!random.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
    throw std::runtime_error("cannot read /dev/urandom for the access token");
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (unsigned char byte : bytes) {
    token += kDigits[byte >> 4];
    token += kDigits[byte & 15];
  }
  return token;
}

namespace {

// Compares every character whatever the first difference, so the time of
// a refusal says nothing about how much of a guess was right.
bool SameToken(const std::string& given, const std::string& token) {
  if (given.size() != token.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ token[i]);
  }
  return difference == 0;
}

bool IsOwnHost(const std::string& host, int port) {
  std::string suffix = ":" + std::to_string(port);
  return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

}  // namespace

std::string RefusalOf(const RequestAccess& request, const std::string& token, int port) {
  if (!IsOwnHost(request.host, port)) {
    return "the Host header must be 127.0.0.1:" + std::to_string(port);
  }
  if (!request.origin.empty() &&
      !IsOwnHost(request.origin.starts_with("http://") ? request.origin.substr(7) : std::string(),
                 port)) {
    return "requests from other pages are refused";
  }
  if (!SameToken(request.token, token)) {
    return "a valid token is required: open the address that wendro serve printed";
  }
  return {};
}

}  // namespace wendro::serve
