// Who may talk to the preview server.
//
// The server listens on 127.0.0.1 only, but that alone lets every local
// user and every web page the user opens reach it: a page can post to
// 127.0.0.1, and through DNS rebinding a name it controls can come to
// point there. So every request must carry the random token printed with
// the address, its Host must name the loopback address and the server's
// port, and an Origin, when the browser sends one, must be the server
// itself. Any other request is refused before it reaches a handler.
#pragma once

#include <string>

namespace wendro::serve {

struct RequestAccess {
  std::string host;    // the Host header
  std::string origin;  // the Origin header, empty when absent
  std::string token;   // from the X-Wendro-Token header or the token= query
};

// 32 hexadecimal digits from the system's random source.
std::string NewToken();

// Empty when the request may go on, else why it is refused.
std::string RefusalOf(const RequestAccess& request, const std::string& token, int port);

}  // namespace wendro::serve
