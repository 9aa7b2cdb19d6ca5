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

// Reads files whole and replaces them through a temporary file in the target's own folder.
// WriteFileAtomically takes a hidden name from TemporaryName, fills the file through WriteAll,
// flushes it and renames it over the target; when a step fails it unlinks the temporary and passes
// the error on. RemoveDeadTemporaries recognises what a killed process left by the shape of its
// name, so TemporaryName and IsTemporaryName must change together. The error number is handed in
// as a value, because cleanup calls may overwrite errno first.
std::runtime_error SystemError(const std::string& what, const std::string& path, int error) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

mode_t NewFileMode() {
  // umask can only be read by setting it; the command writes files from
  // one thread only.
  static const mode_t mode = [] {
    mode_t mask = umask(0);
    umask(mask);
    // With a umask of 0022 this gives 0666 & ~0022 = 0644.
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
    // write may take fewer bytes than it was offered: of 10 bytes with 4 written, the next round
    // offers the remaining 6.
    content.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string NotRegularText(const std::string& path, mode_t mode) {
  return path + " is " + KindOf(mode) +
         ", not a regular file; wendro writes only regular "
         "files: remove it, or leave its object out with --table";
}

}  // namespace

std::optional<std::string> NotARegularFile(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  return NotRegularText(path.string(), st.st_mode);
}

std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path) {
  const std::string name = path.string();
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; it is
  // then refused as not regular, and a regular file ignores the flag.
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw SystemError("cannot read", name, errno);
  }
  // Zeroed so that a failed fstat leaves st_mode at 0, which is how the branch below tells that
  // failure from a file of the wrong kind.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Kept before close, which may set errno itself.
    int error = errno;
    close(fd);
    if (st.st_mode != 0) throw std::runtime_error(NotRegularText(name, st.st_mode));
    throw SystemError("cannot read", name, error);
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      close(fd);
      throw SystemError("cannot read", name, error);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

// ".NAME.wendro-XXXXXX", with NAME cut (at a character) where the whole
// would pass the folder's limit on names: a name that fits may still be too
// long to carry the temporary file's additions.
std::string TemporaryName(const std::filesystem::path& path) {
  constexpr std::string_view kSuffix = ".wendro-XXXXXX";
  std::string name = path.filename().string();
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  // pathconf answers -1 when there is no limit or the folder cannot be asked; 255 is used then.
  std::size_t room = limit > 0 ? static_cast<std::size_t>(limit) : 255;
  // The dot and the 14-byte suffix add 15 bytes, so with room for 255 a name of 250 bytes is cut
  // to 240. The second test keeps the unsigned subtraction from wrapping.
  if (name.size() + 1 + kSuffix.size() > room && room > 1 + kSuffix.size()) {
    // name[keep] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut
    // falls inside a character, so it moves back to that character's start.
    std::size_t keep = room - 1 - kSuffix.size();
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  return "." + name + std::string(kSuffix);
}

namespace {

// What mkstemp makes of the six X: letters and digits.
bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kMark = ".wendro-";
  constexpr std::size_t kUnique = 6;
  // One dot, at least one byte of NAME, 8 bytes of mark and 6 unique ones make 16. A shorter name
  // would also wrap the offset computed next.
  if (name.size() < 1 + 1 + kMark.size() + kUnique || name.front() != '.') return false;
  std::string_view tail = name.substr(name.size() - kMark.size() - kUnique);
  if (!tail.starts_with(kMark)) return false;
  for (char c : tail.substr(kMark.size())) {
    bool letter_or_digit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit) return false;
  }
  return true;
}

}  // namespace

void RemoveDeadTemporaries(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (IsTemporaryName(entry.path().filename().string()) && entry.is_regular_file(error) &&
        !entry.is_symlink(error)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
  const std::string target = path.string();
  std::string hidden_name = TemporaryName(path);
  // Beside the target, because rename replaces a file atomically only within one file system.
  std::string temporary = (path.parent_path() / hidden_name).string();
  int fd = mkstemp(temporary.data());
  if (fd < 0) throw SystemError("cannot write", target, errno);
  try {
    struct stat existing {};
    // mkstemp creates the file for its owner alone, so the mode is set here, before the file
    // becomes visible under the target's name.
    mode_t mode = stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    if (fchmod(fd, mode) != 0) throw SystemError("cannot write", target, errno);
    WriteAll(fd, content, target);
    // Flushed before the rename, or a crash could leave the new name on contents that never
    // reached the disk.
    if (fsync(fd) != 0) throw SystemError("cannot write", target, errno);
    int closed = close(fd);
    // Cleared even when close failed, so that the handler below does not close a number that may
    // already belong to another file.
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
