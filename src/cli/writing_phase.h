// The writing phase of a run with --out, from the folder lock to the
// manifest.
//
// It begins once every input was read and checked: the folder's lock is
// taken (a second run waits), temporary files that dead runs left in the
// folders this run writes to are removed (no other writer can be at work
// there now), and the manifest is read. It finishes after the batch: the
// stale files of the template are reported, or pruned, and the manifest is
// written with the files the template has in the folder now. A --check run
// takes the lock shared, removes nothing and writes no manifest.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/folder_lock.h"
#include "cli/manifest.h"
#include "cli/output_folder.h"

namespace wendro::cli {

struct WritingOptions {
  std::filesystem::path folder;
  bool check = false;
  bool prune = false;
  bool drop_orphans = false;
  std::string manifest_key;  // the template, as the manifest knows it
  // False for a job of a project that shares the folder and the template
  // with a later job, which deals with the stale files of them all.
  bool find_stale = true;
};

class WritingPhase {
 public:
  // Nothing when a signal came while waiting for the lock. Throws
  // std::runtime_error for a lock or manifest that cannot be read.
  static std::optional<WritingPhase> Begin(const WritingOptions& options,
                                           const std::vector<std::string>& file_names,
                                           Console& console);

  // `named`: the file name of every object of the schema, so that a file
  // of an object this run did not select is not taken for stale. Returns
  // the status the stale files give.
  // The stale counts go into every summary given (a job's, a project's).
  int Finish(const std::set<std::string>& named, const std::vector<OutputSummary*>& summaries,
             Console& console);

 private:
  WritingPhase(WritingOptions options, std::vector<std::string> file_names,
               std::optional<FolderLock> lock, Manifest manifest)
      : options_(std::move(options)),
        file_names_(std::move(file_names)),
        lock_(std::move(lock)),
        manifest_(std::move(manifest)) {}

  WritingOptions options_;
  std::vector<std::string> file_names_;
  std::optional<FolderLock> lock_;
  Manifest manifest_;
};

}  // namespace wendro::cli
