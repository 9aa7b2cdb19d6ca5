// fork and exec rather than posix_spawn, so that the child can be given a
// file size limit (to play a disk that fills up) before the command starts.
#include "e2e/command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace wendro::e2e {

const char* CommandPath() {
  return WENDRO_COMMAND;
}

RunOptions WithInput(std::string input) {
  RunOptions options;
  options.input = std::move(input);
  return options;
}

RunOptions WithEnv(std::map<std::string, std::optional<std::string>> env) {
  RunOptions options;
  options.env = std::move(env);
  return options;
}

RunOptions WithFileSizeLimit(long bytes) {
  RunOptions options;
  options.file_size_limit = bytes;
  return options;
}

RunOptions WithInterruptAfter(double seconds, int signal) {
  RunOptions options;
  options.interrupt_after_seconds = seconds;
  options.interrupt_signal = signal;
  return options;
}

RunOptions WithOutputTo(std::string file) {
  RunOptions options;
  options.output_file = std::move(file);
  return options;
}

namespace {

void ChildSetUp(const std::filesystem::path& folder, const RunOptions& options, int in, int out,
                int err) {
  dup2(in, STDIN_FILENO);
  if (options.output_file) {
    int file = open(options.output_file->c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0) _exit(126);
    dup2(file, STDOUT_FILENO);
  } else {
    dup2(out, STDOUT_FILENO);
  }
  dup2(err, STDERR_FILENO);
  if (chdir(folder.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : options.env) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  if (options.file_size_limit) {
    signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    rlimit limit{static_cast<rlim_t>(*options.file_size_limit),
                 static_cast<rlim_t>(*options.file_size_limit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
}

}  // namespace

Outcome RunCommand(const std::filesystem::path& folder, const std::vector<std::string>& args,
                   const RunOptions& options) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<std::string> argv_text = {CommandPath()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    ChildSetUp(folder, options, in[0], out[1], err[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Small inputs fit the pipe; the tests give no more.
  if (!options.input.empty()) {
    ssize_t written = write(in[1], options.input.data(), options.input.size());
    (void)written;
  }
  close(in[1]);

  Outcome outcome;
  auto start = std::chrono::steady_clock::now();
  bool interrupted = false;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&outcome.out, &outcome.err};
  int open_count = 2;
  while (open_count > 0) {
    int wait_ms = -1;
    if (options.interrupt_after_seconds && !interrupted) {
      double left = *options.interrupt_after_seconds -
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (left <= 0) {
        kill(pid, options.interrupt_signal);
        interrupted = true;
      } else {
        wait_ms = static_cast<int>(left * 1000) + 1;
      }
    }
    if (poll(fds, 2, wait_ms) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  outcome.peak_kib = usage.ru_maxrss;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

}  // namespace wendro::e2e
