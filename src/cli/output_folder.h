// OutputFolder: where --out writes, respecting what is already there.
//
// Each completed run's text is merged with the preserved regions of the
// file it would replace, compared with that file, and written only when it
// differs, so unchanged files keep their modification time and builds do
// not redo work. A file whose old preserved region has no place in the new
// text is left as it was (unless orphans may be dropped), and so is a file
// whose preserved regions are not sound (a keep line without its end, an
// end without its keep): nothing may guess where the hand code ends. With --check
// nothing is written: the diff of a file that would change is handed back
// instead.
//
// Writing a file only reports what happened, so that the batch's workers
// write their own objects' files in parallel (no two objects share a file)
// while the reports are shown, and counted for the summary line, in
// selection order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wendro::cli {

struct OutputOptions {
  std::filesystem::path folder;
  bool check = false;
  bool drop_orphans = false;
};

// What became of one object's file.
struct FileReport {
  // kNone: no file of its own (standard output, a part of --into);
  // kRefused: left as it was to keep hand-written code; kFailed: not
  // written because the run did not complete or the write failed.
  enum class Change { kNone, kAdded, kChanged, kUnchanged, kRefused, kFailed };
  Change change = Change::kNone;
  int status = 0;                   // an ExitStatus
  std::vector<std::string> errors;  // each shown as "wendro: error: ..."
  std::string diff;                 // with --check: the unified diff
};

class OutputFolder {
 public:
  explicit OutputFolder(OutputOptions options) : options_(std::move(options)) {}

  // Makes sure the folder can be written to: creates it when missing (not
  // with --check). Returns an error text, or nothing.
  std::optional<std::string> Prepare() const;

  // Refuses, before anything is written, a target that exists and is not a
  // regular file (a FIFO would make the run wait forever). Returns an error
  // text, or nothing.
  std::optional<std::string> CheckTargets(const std::vector<std::string>& file_names) const;

  // Writes one object's text to the file of that name. Safe to call from
  // several threads for different files.
  FileReport Write(const std::string& file_name, std::string_view text) const;

 private:
  OutputOptions options_;
};

// Counts the reports for the summary line: "N added, N changed, N
// unchanged", then each other outcome that happened (", N refused",
// ", N stale", ", N pruned", ", N failed"), so that a run that left files
// alone never reads as clean.
class OutputSummary {
 public:
  void Count(const FileReport& report);
  void CountStale(int stale, int pruned);
  std::string Text() const;

 private:
  int added_ = 0, changed_ = 0, unchanged_ = 0, refused_ = 0, stale_ = 0, pruned_ = 0, failed_ = 0;
};

}  // namespace wendro::cli
