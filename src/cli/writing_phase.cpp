// The lock, the clean-up of dead runs' leftovers, stale files and the
// manifest, around the batch.
#include "cli/writing_phase.h"

#include <algorithm>

#include "cli/cancellation.h"
#include "cli/exit_status.h"
#include "cli/files.h"
#include "cli/stale_files.h"

namespace wendro::cli {

namespace fs = std::filesystem;

std::optional<WritingPhase> WritingPhase::Begin(const WritingOptions& options,
                                                const std::vector<std::string>& file_names,
                                                Console& console) {
  // A check reads only and can share the folder; a writing run deletes and rewrites files, so it
  // asks for the lock alone.
  auto mode = options.check ? FolderLock::Mode::kShared : FolderLock::Mode::kExclusive;
  std::optional<FolderLock> lock = FolderLock::Take(options.folder, mode, console);
  // Tested after the wait for the lock and before the first deletion, so an interrupted run
  // removes nothing.
  if (Interrupted()) return std::nullopt;
  if (!options.check) {
    // A file name may hold subfolders: for the name a/b.txt the folder a is cleaned as well. The
    // set drops repeats of the same path.
    std::set<fs::path> folders = {options.folder};
    for (const std::string& name : file_names)
      folders.insert((options.folder / name).parent_path());
    for (const fs::path& folder : folders) RemoveDeadTemporaries(folder);
  }
  // Read only once the lock was taken, so that a writing run's Finish updates a manifest no other
  // lock holder has changed since.
  Manifest manifest = Manifest::Read(options.folder);
  return WritingPhase(options, file_names, std::move(lock), std::move(manifest));
}

int WritingPhase::Finish(const std::set<std::string>& named,
                         const std::vector<OutputSummary*>& summaries, Console& console) {
  const std::set<std::string> listed = manifest_.FilesOf(options_.manifest_key);
  const std::set<std::string> written(file_names_.begin(), file_names_.end());
  StaleOutcome stale;
  // Without this step `stale` keeps its defaults: no file counts as deleted, and listed files that
  // still exist stay in the manifest for the later job.
  if (options_.find_stale) {
    StaleOptions stale_options{options_.folder, options_.check, options_.prune,
                               options_.drop_orphans, options_.manifest_key};
    stale = HandleStale(FindStale(options_.folder, listed, written, named), stale_options);
    for (const std::string& error : stale.errors) console.Error(error);
    for (const std::string& warning : stale.warnings) console.Warning(warning);
    for (OutputSummary* summary : summaries) summary->CountStale(stale.stale, stale.pruned);
  }
  if (options_.check) return stale.status;

  // What the template has in the folder now: its files that exist, the
  // stale ones kept included, so that they are reported again next time.
  std::set<std::string> files;
  for (const std::set<std::string>* names : {&listed, &written}) {
    for (const std::string& name : *names) {
      std::error_code error;
      // The error_code overload gives false instead of throwing, so a path that cannot be examined
      // is left out, as is a name whose file was not written.
      if (!stale.deleted.contains(name) && fs::is_regular_file(options_.folder / name, error)) {
        files.insert(name);
      }
    }
  }
  manifest_.Set(options_.manifest_key, std::move(files));
  try {
    manifest_.Write(options_.folder);
  } catch (const std::exception& error) {
    console.Error(error.what());
    // The larger status wins, so the failed write cannot hide a higher one from the stale files.
    return std::max<int>(stale.status, kExitBadInput);
  }
  return stale.status;
}

}  // namespace wendro::cli
