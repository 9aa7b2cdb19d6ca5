// The advisory lock on an output folder, held for a run's whole writing
// phase, so that two runs into one folder never mix their files, their
// counts or their manifest.
//
// The lock is a flock on a file inside the folder, ".wendro-lock". A run
// that writes takes it exclusively; a --check run, which writes nothing,
// takes it shared when the file is there (so checks do not wait for each
// other, only for a writer) and creates nothing. A run that finds the lock
// held says once on standard error that it waits, and waits; a signal while
// it waits ends the wait. The lock file is never removed: a run waiting on
// it would otherwise lock a file that a newcomer no longer sees. The lock
// ends with the process, however it ends, so a killed run never leaves the
// folder locked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/console.h"

namespace wendro::cli {

inline constexpr const char* kLockFileName = ".wendro-lock";

class FolderLock {
 public:
  enum class Mode { kShared, kExclusive };

  // Takes the lock, waiting while another run holds it. Nothing when a
  // signal ended the wait, or (shared) when there is no lock file. Throws
  // std::runtime_error when the lock file cannot be made or locked.
  static std::optional<FolderLock> Take(const std::filesystem::path& folder, Mode mode,
                                        Console& console);

  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace wendro::cli
