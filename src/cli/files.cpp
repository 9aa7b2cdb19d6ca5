// Whole-file reads and atomic writes through a temporary file and rename.
#include "cli/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace wendro::cli {
namespace {

std::runtime_error SystemError(const std::string& what, const std::string& path, int error) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

mode_t NewFileMode() {
  // umask can only be read by setting it; the command writes files from
  // one thread only.
  static const mode_t mode = [] {
    mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

void WriteAll(int fd, std::string_view content, const std::string& path) {
  while (!content.empty()) {
    ssize_t written = write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw SystemError("cannot write", path, errno);
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  return ReadWholeFile(path.string());
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
  const std::string target = path.string();
  std::string hidden_name(1, '.');
  hidden_name += path.filename().string();
  hidden_name += ".wendro-XXXXXX";
  std::string temporary = (path.parent_path() / hidden_name).string();
  int fd = mkstemp(temporary.data());
  if (fd < 0) throw SystemError("cannot write", target, errno);
  try {
    struct stat existing {};
    mode_t mode = stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    if (fchmod(fd, mode) != 0) throw SystemError("cannot write", target, errno);
    WriteAll(fd, content, target);
    if (fsync(fd) != 0) throw SystemError("cannot write", target, errno);
    int closed = close(fd);
    fd = -1;
    if (closed != 0) throw SystemError("cannot write", target, errno);
    if (rename(temporary.c_str(), target.c_str()) != 0) {
      throw SystemError("cannot replace", target, errno);
    }
  } catch (...) {
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    throw;
  }
}

}  // namespace wendro::cli
