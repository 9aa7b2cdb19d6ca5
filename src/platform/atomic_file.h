// Atomic, locked updates of small text files.
//
// Both settings stores keep their data in whole-file documents that are read,
// edited in memory and written back. Two rules keep such files sound:
//
// - A writer holds an exclusive advisory lock (flock) on a lock file beside
//   the target ("<target>.lock") from the moment it reads the old content
//   until the new content is in place, so two writers of one file, in one
//   process or in several, never lose each other's changes.
// - The new content goes to a temporary file in the target's folder, is
//   flushed to the disk and then renamed over the target. A reader, which
//   takes no lock, sees the old file or the new one, never a part; a writer
//   that dies mid-way leaves the old file whole.
// - The replace never does what writing the file in place could not: a
//   file the caller may not write is left as it is (the rename into a
//   writable folder would replace it), and a file replaced keeps its owner,
//   group and permission bits. A file of another user that the caller may
//   write is written over in place, since a new file could not take that
//   owner.
//
// The lock file is never removed: removing it would let a waiting writer
// lock a file that a newcomer no longer sees.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace wendro {

// The content of a whole file. `ok` is false when the file exists but could
// not be read or is not a regular file (a FIFO is never waited on); a
// missing file is ok with no content.
struct FileContent {
  bool ok = false;
  std::optional<std::string> bytes;
};
FileContent ReadWholeFile(const std::string& path);

// What an update does with the content it was given: nothing leaves the
// file as it is.
using FileEditor = std::function<std::optional<std::string>(const std::optional<std::string>&)>;

struct AtomicUpdateOptions {
  // Permission bits of a new file: nothing gives it 0666 less the
  // process's umask. A file replaced keeps its own.
  std::optional<mode_t> mode;
  // Mode of a lock file that must be created (less the umask).
  mode_t lock_mode = 0666;
  // The rename that puts the new file in place; tests replace it to
  // simulate a writer that dies before the rename.
  std::function<int(const char* from, const char* to)> rename;
};

enum class UpdateOutcome {
  kWritten,    // the new content is in place
  kUnchanged,  // the editor declined; the file was not touched
  kFailed,     // the lock, the read or the write failed; the file is as it was
};

// Locks the file, reads it, passes its content to `edit` and writes what
// `edit` returns atomically. The target's folder must exist. A path that is
// a symbolic link updates the file it leads to and keeps the link; a path
// of a folder or of anything else that is not a file fails.
UpdateOutcome UpdateFileAtomically(const std::string& path, const FileEditor& edit,
                                   const AtomicUpdateOptions& options = {});

}  // namespace wendro
