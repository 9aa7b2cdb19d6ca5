// Scratch files for tests that touch the file system.
//
// TempFolder makes a fresh folder under the system's temporary folder and
// removes it with everything in it when the test ends. ScopedEnvironment
// sets an environment variable for the length of a test, so that no test
// reaches the user's real configuration folder. RunUnprivileged runs a check
// in a child process that cannot override file permissions, so that tests of
// read-only folders mean the same when the suite runs as root.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wendro::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // A path inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The names of the folder's entries, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

class ScopedEnvironment {
 public:
  // Sets (or with nothing, unsets) a variable; the old state comes back
  // when the object ends.
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Permission bits of a file or folder.
unsigned ModeOf(const std::string& path);

// Runs `check` in a child process; when the tests run as root, the child
// first takes the identity of an unprivileged user and `folder` is handed
// to that user. Returns the value `check` returned, or -1 when the child
// did not end normally.
int RunUnprivileged(const std::string& folder, const std::function<int()>& check);

}  // namespace wendro::testing
