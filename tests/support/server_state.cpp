#include "support/server_state.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace wendro::test_support {

std::map<std::string, std::string> ReadServerState(const char* variable, const char* server) {
  const char* path = std::getenv(variable);
  if (!path)
    throw std::runtime_error(std::string(variable) + " is not set: run this test through ctest");
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error(std::string("no ") + server + " test server: " + path + " is missing");
  std::map<std::string, std::string> state;
  for (std::string line; std::getline(in, line);) {
    auto eq = line.find('=');
    if (eq != std::string::npos) state[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return state;
}

std::string FirstLineOf(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace wendro::test_support
