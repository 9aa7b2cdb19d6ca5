// SettingsStore: the per-user settings store of the console host.
//
// Settings live in one file per application in the user's configuration
// folder: $XDG_CONFIG_HOME/wendro/, or ~/.config/wendro/ when that variable
// is unset or not an absolute path. The folder is created with mode 0700
// and the files with mode 0600, since settings may hold what others should
// not read.
//
// A file is named after the application, case-folded, with every character
// that is not safe in a file name written as %XX (the bytes of its UTF-8
// form), and ends in ".ini". Inside, it is UTF-8 text of "[section]" lines
// and "key=value" lines, as an INI file, matched without regard to case.
// So that any text round-trips, names and values are escaped with a
// backslash:
//   \\  backslash        \n  line feed       \r  carriage return
//   \0  NUL              \t  tab             \s  space (at either end only)
//   \"  a double quote opening a value
//   \uXXXX  the UTF-16 code unit XXXX: "=", "[", "]" and ";" in names
//           (\u003D \u005B \u005D \u003B), and any unpaired surrogate
// Every other character stands for itself, and a backslash before any
// other character stands for that character.
//
// Writes go through UpdateFileAtomically, so concurrent writers in several
// processes keep each other's keys and a crash leaves the old file whole.
#pragma once

#include <optional>
#include <string>

#include "wendro/text.h"

namespace wendro {

class SettingsStore {
 public:
  // A store whose files live in `folder`.
  explicit SettingsStore(std::string folder) : folder_(std::move(folder)) {}

  // The user's store folder from the environment; nothing when neither
  // XDG_CONFIG_HOME nor a home folder can be found.
  static std::optional<std::string> DefaultFolder();

  const std::string& Folder() const { return folder_; }
  // The file that holds an application's settings.
  std::string FileOf(const Text& application) const;
  // Why an application's settings cannot have a file of their own: a name
  // whose file name (with the lock and temporary files beside it) is longer
  // than the folder's file system allows. Nothing when they can.
  std::optional<std::string> NameProblem(const Text& application) const;

  // The value of a key; nothing when it, its section or its application is
  // missing, or the file cannot be read.
  std::optional<Text> Get(const Text& application, const Text& section, const Text& key) const;
  // Saves a value, creating the folder, the file and the section as needed.
  bool Save(const Text& application, const Text& section, const Text& key, const Text& value);
  // Deletes a section and its keys; false when there was no such section or
  // the file could not be written.
  bool Delete(const Text& application, const Text& section);

 private:
  std::string folder_;
};

}  // namespace wendro
