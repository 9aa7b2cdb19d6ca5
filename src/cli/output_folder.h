// OutputFolder: where --out writes, respecting what is already there.
//
// Each completed run's text is merged with the preserved regions of the
// file it would replace, compared with that file, and written only when it
// differs, so unchanged files keep their modification time and builds do
// not redo work. A file whose old preserved region has no place in the new
// text is left as it was (unless orphans may be dropped). With --check
// nothing is written: the diff of each file that would change goes to
// standard output instead. The folder counts what it did for the summary
// line.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/console.h"

namespace wendro::cli {

struct OutputOptions {
  std::filesystem::path folder;
  bool check = false;
  bool drop_orphans = false;
};

class OutputFolder {
 public:
  OutputFolder(OutputOptions options, Console& console, std::ostream& diff_out)
      : options_(std::move(options)), console_(console), diff_out_(diff_out) {}

  // Makes sure the folder can be written to: creates it when missing (not
  // with --check). Returns an error text, or nothing.
  std::optional<std::string> Prepare();

  // Writes one object's text to the file of that name; returns an
  // ExitStatus: 0, 1 for an orphaned region or (with --check) a change, 2
  // when the file cannot be read or written. Problems are reported on the
  // console.
  int Write(const std::string& file_name, std::string_view text);

  // "N added, N changed, N unchanged"
  std::string Summary() const;

 private:
  OutputOptions options_;
  Console& console_;
  std::ostream& diff_out_;
  int added_ = 0, changed_ = 0, unchanged_ = 0;
};

}  // namespace wendro::cli
