// The state file a server fixture script (tests/servers/*_server.sh)
// writes: one KEY=VALUE line per fact about the running server.
#pragma once

#include <map>
#include <string>

namespace wendro::test_support {

// The assignments of the state file that the environment variable
// `variable` names; throws std::runtime_error (failing the test) when it is
// not set or the file is missing, saying which `server` is not running.
std::map<std::string, std::string> ReadServerState(const char* variable, const char* server);

// The first line of the file at `path`, for the password files the
// fixtures write.
std::string FirstLineOf(const std::string& path);

}  // namespace wendro::test_support
