// The mysql:// and mariadb:// connection URIs of the MariaDB/MySQL source.
//
//   mysql://[USER[:PASSWORD]@][HOST][:PORT][/DATABASE][?KEY=VALUE&...]
//
// USER, PASSWORD and DATABASE are percent-decoded, so a password may hold
// any character once its '@', ':', '/', '?', '#', '&' and '%' are written
// %40, %3A, %2F, %3F, %23, %26 and %25. The query keys are "socket" (the
// server's Unix socket, which makes the connection local), "option-file"
// (an option file to read the [client] group of) and "option-group" (one
// more group of that file to read). A part that is left out is left to the
// client library: the option file, MYSQL_PWD, the default socket.
//
// Errors never quote the URI or any part of it: a malformed URI is often a
// password that was not percent-encoded, so its pieces are secrets too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wendro::sources {

struct MariaDBAddress {
  std::string scheme;  // "mysql" or "mariadb"
  std::optional<std::string> user, password;
  std::string host;      // empty: the library's default (the local socket)
  uint16_t port = 0;     // 0: the default port
  std::string database;  // empty: none named
  std::string socket, option_file, option_group;
};

// True for a text that starts with mysql:// or mariadb://.
bool IsMariaDBUri(std::string_view text);

// Takes the URI apart; throws SourceError saying which part is malformed,
// without quoting it.
MariaDBAddress ParseMariaDBUri(std::string_view uri);

}  // namespace wendro::sources
