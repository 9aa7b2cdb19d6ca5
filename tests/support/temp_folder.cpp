// Scratch files for tests: POSIX calls and std::filesystem.
#include "support/temp_folder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wendro::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wendro-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Errors go into this code because an exception must not leave the destructor.
  std::error_code ignored;
  // Folders a test made read-only must be writable again to be emptied.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    if (entry.is_directory(ignored)) ::chmod(entry.path().c_str(), 0700);
  }
  ::chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Entries() const {
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // Copied before the change, since setenv may invalidate the pointer. An empty old_ means the
  // variable was unset, which differs from set to "".
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  if (value) {
    ::setenv(name_.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file sets the fail bit on bytes, but str() still gives "", distinct from the nullopt
  // of an unopened file.
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Flushing here brings buffered write errors to light, which the stream's destructor would
  // swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

unsigned ModeOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  // Drops the file type bits: a plain file's 0100644 becomes 0644. A failed stat gives 0 too.
  return st.st_mode & 07777;
}

int RunUnprivileged(const std::string& folder, const std::function<int()>& check) {
  constexpr uid_t kNobody = 65534;
  pid_t child = ::fork();
  if (child < 0) return -1;
  // The child leaves only through _exit, so it never unwinds into the caller's code or runs the
  // parent's destructors and exit handlers, which could delete the folder under test.
  if (child == 0) {
    if (::geteuid() == 0) {
      // The user must reach the folder through its parent; adding the
      // search bits keeps whatever else the parent allows (the sticky,
      // world-writable /tmp stays so for the servers of other tests).
      const std::string parent = std::filesystem::path(folder).parent_path().string();
      ::chmod(parent.c_str(), ModeOf(parent) | 0755);
      // The order matters: once setuid gives up root, the process could no longer change the owner
      // or the group.
      if (::chown(folder.c_str(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 ||
          ::setuid(kNobody) != 0) {
        ::_exit(127);
      }
    }
    ::_exit(check());
  }
  int status = 0;
  // A child ended by a signal counts as -1. An exit status keeps just the low 8 bits, so a check
  // returning 256 would read as 0.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace wendro::testing
