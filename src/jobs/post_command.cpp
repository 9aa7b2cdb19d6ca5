// Running the program: three pipes with close-on-exec (so that programs
// started at the same time by other threads never hold them), posix_spawn,
// and one poll loop that feeds standard input while it drains standard
// output and standard error, so that neither side can block the other.
// SIGPIPE is blocked in the calling thread while it writes, so a program
// that stops reading early gives EPIPE, not the end of the command.
#include "jobs/post_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "jobs/command_words.h"
#include "jobs/job_error.h"

extern char** environ;

namespace wendro::jobs {
namespace {

bool IsExecutable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    return IsExecutable(program) ? std::optional<std::string>(program) : std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t colon = std::min(folders.find(':', start), folders.size());
    std::string folder = folders.substr(start, colon - start);
    std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (IsExecutable(candidate)) return candidate;
    start = colon + 1;
  }
  return std::nullopt;
}

std::string Substituted(std::string word, const std::string& path) {
  for (std::size_t at = word.find("{path}"); at != std::string::npos;
       at = word.find("{path}", at + path.size())) {
    word.replace(at, 6, path);
  }
  return word;
}

class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_.data(), O_CLOEXEC) != 0) fds_ = {-1, -1};
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool Ok() const { return fds_[0] >= 0; }
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  std::array<int, 2> fds_{};
};

// Blocks SIGPIPE in this thread and, when it ends, takes back any SIGPIPE
// that a write raised before the old mask returns.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~PipeSignalBlock() {
    timespec none{};
    while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  const sigset_t& Old() const { return old_; }

 private:
  sigset_t pipe_{};
  sigset_t old_{};
};

// Appends what is there to read; false at the end of the stream.
bool Drain(int fd, std::string& into) {
  char buffer[65536];
  ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) into.append(buffer, static_cast<std::size_t>(got));
  return got > 0 || (got < 0 && errno == EINTR);
}

// Feeds the input and collects both outputs until the program closes them.
void Exchange(Pipe& in, Pipe& out, Pipe& err, std::string_view input, std::string& output,
              std::string& errors) {
  std::size_t written = 0;
  if (input.empty()) in.CloseWrite();
  bool out_open = true, err_open = true;
  while (out_open || err_open) {
    std::array<pollfd, 3> polled = {pollfd{out_open ? out.Read() : -1, POLLIN, 0},
                                    pollfd{err_open ? err.Read() : -1, POLLIN, 0},
                                    pollfd{in.Write(), POLLOUT, 0}};
    if (poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (polled[0].revents) out_open = Drain(out.Read(), output);
    if (polled[1].revents) err_open = Drain(err.Read(), errors);
    if (polled[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
      ssize_t put = write(in.Write(), input.data() + written, input.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      if ((put < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) {
        in.CloseWrite();  // done, or the program stopped reading
      }
    }
  }
}

std::string ExitText(int status) {
  if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("was ended by signal ") + strsignal(WTERMSIG(status));
  return "ended abnormally";
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

PostCommand::PostCommand(const std::string& command)
    : text_(command), words_(SplitCommandWords(command, "--post")) {
  std::optional<std::string> program = FindProgram(words_.front());
  if (!program) {
    throw JobError("--post " + command + ": there is no program " + words_.front() +
                   (words_.front().find('/') == std::string::npos ? " on PATH" : "") +
                   "; install it, or give its path");
  }
  program_ = *program;
}

PostResult PostCommand::Run(std::string_view input, const std::string& path) const {
  std::vector<std::string> words;
  for (const std::string& word : words_) words.push_back(Substituted(word, path));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  PostResult result;
  Pipe in, out, err;
  if (!in.Ok() || !out.Ok() || !err.Ok()) {
    result.failure = "--post " + text_ + ": cannot make pipes: " + std::strerror(errno);
    return result;
  }
  PipeSignalBlock block;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.Read(), 0);
  posix_spawn_file_actions_adddup2(&actions, out.Write(), 1);
  posix_spawn_file_actions_adddup2(&actions, err.Write(), 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &block.Old());
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  int spawned = posix_spawn(&child, program_.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    result.failure =
        "--post " + text_ + ": cannot start " + program_ + ": " + std::strerror(spawned);
    return result;
  }
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  std::string errors;
  Exchange(in, out, err, input, result.text, errors);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!result.ok) {
    result.failure = "--post " + text_ + " " + ExitText(status) + " for " + path +
                     (errors.empty() ? "" : ": " + Trimmed(errors));
    result.text.clear();
  }
  return result;
}

}  // namespace wendro::jobs
