// Atomic file updates: lock file, temporary file, flush, rename.
//
// Everything here is POSIX calls on descriptors so that each failure is
// seen where it happens (a short write on a full disk, a failed fsync or
// close) and the temporary file is removed on every failure path.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace wendro {
namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now and reports whether the close succeeded (it can report a
  // delayed write error).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Holds an exclusive flock on "<path>.lock" while it lives.
class WriterLock {
 public:
  WriterLock(const std::string& path, mode_t mode)
      : fd_(OpenRetrying((path + ".lock").c_str(), O_RDWR | O_CREAT, mode)) {
    if (!fd_) return;
    int rc;
    do {
      rc = ::flock(fd_.get(), LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    locked_ = rc == 0;
  }
  bool Held() const { return locked_; }

 private:
  Descriptor fd_;  // closing the descriptor releases the lock
  bool locked_ = false;
};

// Creates a new, empty temporary file beside `path`, hidden and named after
// it. The name is unique within the process; O_EXCL makes it safe against a
// stale file of a writer that died.
std::string CreateTemporary(const std::string& path, mode_t mode, Descriptor& fd) {
  static std::atomic<unsigned> counter{0};
  const std::string prefix =
      FolderOf(path) + "/." + BaseNameOf(path) + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix + std::to_string(counter++) + ".tmp";
    int created = OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (created >= 0) {
      fd.Reset(created);
      return name;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

enum class Replaced { kYes, kFailed, kOwnerNotKept };

// Writes `bytes` to a temporary file and renames it over `path`. The new
// file takes the owner, group and permission bits of the file it replaces
// (`existing`); a new file takes options.mode, or 0666 under the umask.
// When the owner or group cannot be given to it (a file of another user
// that the caller may write), nothing is replaced.
Replaced ReplaceFile(const std::string& path, const std::string& bytes,
                     const AtomicUpdateOptions& options, const struct stat* existing) {
  std::optional<mode_t> mode =
      existing ? std::optional<mode_t>(existing->st_mode & 07777) : options.mode;
  Descriptor fd;
  std::string temporary = CreateTemporary(path, mode.value_or(0666), fd);
  if (temporary.empty()) return Replaced::kFailed;
  if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) &&
      ::fchown(fd.get(), existing->st_uid, existing->st_gid) != 0) {
    ::unlink(temporary.c_str());
    return Replaced::kOwnerNotKept;
  }
  // An explicit mode is set exactly, whatever the umask; a new file without
  // one keeps what open gave it under the umask.
  bool ok = !mode || ::fchmod(fd.get(), *mode) == 0;
  ok = ok && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  auto rename = options.rename ? options.rename : &std::rename;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return Replaced::kFailed;
  }
  // Make the rename itself durable. The new content is already in place, so
  // a folder that cannot be flushed does not undo the update.
  Descriptor folder(OpenRetrying(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY));
  if (folder) ::fsync(folder.get());
  return Replaced::kYes;
}

// Puts the new content in place. A file that exists is first opened for
// writing, as an in-place write would: a file the caller may not write
// (read-only, or another user's) fails here and stays as it was, although
// the rename into its folder would succeed. One the caller may write but
// whose owner a new file could not take is written over in place, not
// atomically, so that it keeps its owner.
bool WriteContent(const std::string& path, const std::string& bytes,
                  const AtomicUpdateOptions& options) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT && ReplaceFile(path, bytes, options, nullptr) == Replaced::kYes;
  }
  Descriptor in_place(OpenRetrying(path.c_str(), O_WRONLY | O_NONBLOCK));
  if (!in_place || ::fstat(in_place.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  switch (ReplaceFile(path, bytes, options, &st)) {
    case Replaced::kYes:
      return true;
    case Replaced::kFailed:
      return false;
    case Replaced::kOwnerNotKept:
      break;
  }
  return ::ftruncate(in_place.get(), 0) == 0 && WriteAll(in_place.get(), bytes) &&
         ::fsync(in_place.get()) == 0 && in_place.Close();
}

// The file a symbolic link leads to, so that the rename replaces that file
// and leaves the link in place; any other path as it is. Nothing for a link
// that leads nowhere.
std::optional<std::string> ResolveLink(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* target = ::realpath(path.c_str(), nullptr);
  if (!target) return std::nullopt;
  std::string resolved(target);
  std::free(target);
  return resolved;
}

}  // namespace

FileContent ReadWholeFile(const std::string& path) {
  // O_NONBLOCK so that a FIFO opens at once (and is refused below) instead
  // of waiting for a writer forever; a regular file ignores the flag.
  Descriptor fd(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK));
  if (!fd) return FileContent{errno == ENOENT, std::nullopt};
  std::string bytes;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return FileContent{false, std::nullopt};
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileContent{false, std::nullopt};
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return FileContent{true, std::move(bytes)};
}

UpdateOutcome UpdateFileAtomically(const std::string& given_path, const FileEditor& edit,
                                   const AtomicUpdateOptions& options) {
  std::optional<std::string> resolved = ResolveLink(given_path);
  if (!resolved) return UpdateOutcome::kFailed;
  const std::string& path = *resolved;
  // A path that names no file, or names something other than a file, would
  // have the lock and temporary files put beside a folder for nothing.
  struct stat st;
  if (BaseNameOf(path).empty()) return UpdateOutcome::kFailed;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return UpdateOutcome::kFailed;
  WriterLock lock(path, options.lock_mode);
  if (!lock.Held()) return UpdateOutcome::kFailed;
  FileContent current = ReadWholeFile(path);
  if (!current.ok) return UpdateOutcome::kFailed;
  std::optional<std::string> updated = edit(current.bytes);
  if (!updated) return UpdateOutcome::kUnchanged;
  return WriteContent(path, *updated, options) ? UpdateOutcome::kWritten : UpdateOutcome::kFailed;
}

}  // namespace wendro
