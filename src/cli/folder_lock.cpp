// flock on the folder's lock file: a try first, then a wait that a signal
// interrupts (the command's handlers do not restart calls).
#include "cli/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "cli/cancellation.h"

namespace wendro::cli {

// Takes an flock on the folder's lock file and ties it to the returned object, whose destructor
// gives it up by closing the descriptor. The first try does not block, so that the waiting notice
// appears only when another run holds the lock. Moving hands the descriptor over and leaves -1
// behind, so it is closed once.
std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder, Mode mode,
                                           Console& console) {
  const std::string path = (folder / kLockFileName).string();
  int fd = mode == Mode::kExclusive ? open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)
                                    : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (mode == Mode::kShared && errno == ENOENT) return std::nullopt;
    throw std::runtime_error("cannot open the lock file " + path + ": " + std::strerror(errno));
  }
  // From here the descriptor has an owner: each throw or empty return below closes it.
  FolderLock lock(fd);
  const int operation = mode == Mode::kExclusive ? LOCK_EX : LOCK_SH;
  if (flock(fd, operation | LOCK_NB) == 0) return lock;
  if (errno != EWOULDBLOCK) {
    throw std::runtime_error("cannot lock " + path + ": " + std::strerror(errno));
  }
  console.Line("wendro: waiting for another run that writes into " + folder.string() +
               " to finish (it holds " + path + ")");
  while (flock(fd, operation) != 0) {
    if (errno != EINTR) {
      throw std::runtime_error("cannot lock " + path + ": " + std::strerror(errno));
    }
    // A signal that did not ask the run to stop only restarts the wait.
    if (Interrupted()) return std::nullopt;
  }
  return lock;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // releases the lock
}

}  // namespace wendro::cli
