// The --messages file: one JSON object per line, written as each message
// is shown, so a reader following the file sees them as they come.
#pragma once

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace wendro::cli {

class MessagesFile {
 public:
  // Nothing is written for an empty path. With `dash_is_output`, "-" is
  // standard output. A file that cannot be opened is an InputError.
  explicit MessagesFile(const std::string& path, bool dash_is_output = false);
  void Write(const std::string& line);
  // A message that never reached the file (a full disk) is an error, as a
  // generated file that could not be written is.
  std::optional<std::string> Problem() const;

 private:
  std::string path_;
  std::ofstream file_;
  std::ostream* out_ = nullptr;
};

}  // namespace wendro::cli
