// The authority ends at the first '/' or '?', and the user part at the last
// '@' inside it, so an unencoded '@' in a password still splits right; any
// other unencoded reserved character leaves a part malformed, and that is
// refused rather than guessed at. A database part that still holds '@' or
// '/' is refused for the same reason: it would be the tail of a password.
#include "sources/mariadb_uri.h"

#include <charconv>

#include "sources/schema_model.h"

namespace wendro::sources {
namespace {

constexpr std::string_view kAdvice =
    "; write mysql://USER:PASSWORD@HOST:PORT/DATABASE, with '@', ':', '/', '?', '#', '&' and '%' "
    "in the user, "
    "password or database percent-encoded (%40, %3A, %2F, %3F, %23, %26, %25)";

[[noreturn]] void Malformed(const std::string& what) {
  throw SourceError("the MariaDB/MySQL URI is not valid: " + what + std::string(kAdvice));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes one part; an '%' that starts no escape is refused.
std::string Decoded(std::string_view part, const char* what) {
  std::string out;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] != '%') {
      out += part[i];
      continue;
    }
    if (i + 2 >= part.size() || HexValue(part[i + 1]) < 0 || HexValue(part[i + 2]) < 0) {
      Malformed(std::string("the ") + what +
                " has a '%' that is not followed by two hexadecimal digits");
    }
    out += static_cast<char>(HexValue(part[i + 1]) * 16 + HexValue(part[i + 2]));
    i += 2;
  }
  return out;
}

void ParseUserInfo(std::string_view user_info, MariaDBAddress& address) {
  std::size_t colon = user_info.find(':');
  address.user = Decoded(user_info.substr(0, colon), "user");
  if (colon != std::string_view::npos)
    address.password = Decoded(user_info.substr(colon + 1), "password");
}

// HOST, HOST:PORT, [IPv6]:PORT or :PORT.
void ParseHostPort(std::string_view host_port, MariaDBAddress& address) {
  std::size_t colon = host_port.rfind(':');
  if (!host_port.empty() && host_port.front() == '[') {
    std::size_t close = host_port.find(']');
    if (close == std::string_view::npos) Malformed("the host has a '[' without its ']'");
    colon = close + 1 < host_port.size() && host_port[close + 1] == ':' ? close + 1
                                                                        : std::string_view::npos;
    address.host = std::string(host_port.substr(1, close - 1));
  } else {
    address.host = std::string(host_port.substr(0, colon));
  }
  if (colon == std::string_view::npos) return;
  std::string_view port = host_port.substr(colon + 1);
  unsigned value = 0;
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || value == 0 ||
      value > 65535) {
    Malformed(
        "the port is not a number from 1 to 65535 (an unencoded ':' or '/' in the password reads "
        "as one)");
  }
  address.port = static_cast<uint16_t>(value);
}

void ParseQuery(std::string_view query, MariaDBAddress& address) {
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    std::size_t eq = pair.find('=');
    std::string key = Decoded(pair.substr(0, eq), "query");
    std::string value = eq == std::string_view::npos ? "" : Decoded(pair.substr(eq + 1), "query");
    if (key == "socket") {
      address.socket = value;
    } else if (key == "option-file") {
      address.option_file = value;
    } else if (key == "option-group") {
      address.option_group = value;
    } else {
      Malformed("the query may only set socket, option-file and option-group");
    }
  }
}

}  // namespace

bool IsMariaDBUri(std::string_view text) {
  return text.starts_with("mysql://") || text.starts_with("mariadb://");
}

MariaDBAddress ParseMariaDBUri(std::string_view uri) {
  MariaDBAddress address;
  std::size_t scheme_end = uri.find("://");
  if (!IsMariaDBUri(uri)) Malformed("it does not start with mysql:// or mariadb://");
  address.scheme = std::string(uri.substr(0, scheme_end));
  std::string_view rest = uri.substr(scheme_end + 3);
  if (rest.find('#') != std::string_view::npos) Malformed("it holds a '#'");

  std::size_t query_start = rest.find('?');
  std::string_view before_query = rest.substr(0, query_start);
  std::size_t authority_end = before_query.find('/');
  std::string_view authority = before_query.substr(0, authority_end);
  std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    ParseUserInfo(authority.substr(0, at), address);
    authority.remove_prefix(at + 1);
  }
  ParseHostPort(authority, address);

  if (authority_end != std::string_view::npos) {
    std::string_view path = before_query.substr(authority_end + 1);
    if (path.find_first_of("/@") != std::string_view::npos) {
      Malformed("the database name holds a '/' or '@'");
    }
    address.database = Decoded(path, "database");
  }
  if (query_start != std::string_view::npos) ParseQuery(rest.substr(query_start + 1), address);
  return address;
}

}  // namespace wendro::sources
