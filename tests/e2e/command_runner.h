// Runs the built wendro command as a user would: in a folder, with
// arguments, standard input and environment, capturing standard output,
// standard error and the exit status.
#pragma once

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wendro::e2e {

struct Outcome {
  int status = -1;  // the exit status; 128 + N for a program ended by signal N
  std::string out;
  std::string err;
  long peak_kib = 0;  // the command's peak resident memory
};

struct RunOptions {
  std::string input;                                      // standard input
  std::map<std::string, std::optional<std::string>> env;  // set (or, with nullopt, unset)
  std::optional<long> file_size_limit;                    // bytes a written file may reach
  std::optional<double> interrupt_after_seconds;          // send a signal after this long
  int interrupt_signal = SIGINT;                          // that signal
  std::optional<std::string> output_file;  // standard output goes there (/dev/full), not captured
};

RunOptions WithInput(std::string input);
RunOptions WithEnv(std::map<std::string, std::optional<std::string>> env);
RunOptions WithFileSizeLimit(long bytes);
RunOptions WithInterruptAfter(double seconds, int signal = SIGINT);
RunOptions WithOutputTo(std::string file);

// The command built beside the tests.
const char* CommandPath();

Outcome RunCommand(const std::filesystem::path& folder, const std::vector<std::string>& args,
                   const RunOptions& options = {});

}  // namespace wendro::e2e
