// Runs a program as a child process and collects what it wrote and how it
// ended, for the end-to-end tests of the wendro command.
#pragma once

#include <string>
#include <vector>

namespace wendro::test_support {

struct CommandResult {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `arguments`, standard input empty, in the test's own
// environment.
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace wendro::test_support
