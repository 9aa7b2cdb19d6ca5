// The --messages file, or standard output for "-" where a command allows it.
#include "cli/messages_file.h"

#include <iostream>

#include "cli/inputs.h"

namespace wendro::cli {

// Sends lines to a file or standard output through one pointer, chosen at construction. While it
// is null, writing does nothing and no problem is reported.
MessagesFile::MessagesFile(const std::string& path, bool dash_is_output) : path_(path) {
  if (path.empty()) return;
  if (dash_is_output && path == "-") {
    out_ = &std::cout;
    return;
  }
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) throw InputError("--messages " + path + ": cannot open it for writing");
  out_ = &file_;
}

void MessagesFile::Write(const std::string& line) {
  if (out_) *out_ << line << '\n' << std::flush;
}

std::optional<std::string> MessagesFile::Problem() const {
  // A failed stream stays failed, so one check after the last write covers all earlier ones.
  if (!out_ || *out_) return std::nullopt;
  return "--messages " + path_ + ": cannot write to it; check the disk and the file";
}

}  // namespace wendro::cli
