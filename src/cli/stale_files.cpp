// Finding stale files and pruning them; a file with hand-written code in a
// preserved region is kept, as a file whose region would be orphaned is.
#include "cli/stale_files.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "cli/exit_status.h"
#include "cli/files.h"
#include "cli/preserved_regions.h"

namespace wendro::cli {
namespace {

namespace fs = std::filesystem;

// Why deleting the file would lose hand-written code; nothing when it
// would not.
std::optional<std::string> HandCodeIn(const fs::path& path) {
  std::optional<std::string> text = ReadFileIfExists(path);
  if (!text) return std::nullopt;
  // Merging into an empty text leaves the old regions no place to go, so code worth keeping comes
  // back as an orphan.
  RegionMerge merge = MergePreservedRegions(*text, "");
  if (!merge.problems.empty()) {
    return "its preserved-region markers do not pair up (line " +
           std::to_string(merge.problems.front().line) + ")";
  }
  if (!merge.orphans.empty())
    return "its preserved region \"" + merge.orphans.front() + "\" holds code";
  return std::nullopt;
}

// A regular file reached without following a symbolic link: deleting it
// can only ever delete a file inside the folder.
bool IsPlainFileInside(const fs::path& folder, const std::string& name) {
  std::error_code error;
  fs::path path = folder;
  for (const fs::path& part : fs::path(name)) {
    path /= part;
    // symlink_status reports a link as a link, so a linked folder or file fails the test below.
    // For "sub/a.txt", "sub" must be a real directory and "a.txt" a regular file; a missing part
    // fails too.
    fs::file_status status = fs::symlink_status(path, error);
    bool last = path == folder / name;
    if (last ? !fs::is_regular_file(status) : !fs::is_directory(status)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> FindStale(const fs::path& folder, const std::set<std::string>& listed,
                                   const std::set<std::string>& written,
                                   const std::set<std::string>& named) {
  std::vector<std::string> stale;
  for (const std::string& name : listed) {
    // A file in `named` still belongs to an object of the schema, so it is not stale even when
    // this run did not write it.
    if (written.contains(name) || named.contains(name)) continue;
    if (IsPlainFileInside(folder, name)) stale.push_back(name);
  }
  return stale;
}

StaleOutcome HandleStale(const std::vector<std::string>& stale, const StaleOptions& options) {
  StaleOutcome outcome;
  for (const std::string& name : stale) {
    const fs::path path = options.folder / name;
    const std::string shown = path.string();
    const std::string why = shown + " is stale: " + options.template_name +
                            " wrote it, and no object of the schema is written there now";
    // --check wins over --prune: with both, nothing is deleted. Without either, the file is just a
    // warning and the status is unchanged.
    if (options.check || !options.prune) {
      ++outcome.stale;
      if (options.check) {
        outcome.errors.push_back(why + "; --prune deletes it");
        outcome.status = std::max<int>(outcome.status, kExitStopped);
      } else {
        outcome.warnings.push_back(why + "; --prune deletes it");
      }
      continue;
    }
    std::optional<std::string> hand_code;
    try {
      hand_code = HandCodeIn(path);
    } catch (const std::exception& error) {
      // A file that cannot be read or examined is treated as holding hand-written code, so it is
      // kept unless --drop-orphans is given.
      hand_code = error.what();
    }
    if (hand_code && !options.drop_orphans) {
      ++outcome.stale;
      outcome.errors.push_back(why + ", but " + *hand_code + ", so --prune kept it; move the " +
                               "code, or give --drop-orphans to delete it");
      outcome.status = std::max<int>(outcome.status, kExitStopped);
      continue;
    }
    std::error_code error;
    if (fs::remove(path, error)) {
      ++outcome.pruned;
      // Recorded after a successful removal only, so a file still on disk stays in the manifest.
      outcome.deleted.insert(name);
      outcome.warnings.push_back(why + "; deleted (--prune)");
    } else {
      ++outcome.stale;
      outcome.errors.push_back(why + ", and it cannot be deleted: " + error.message());
      // The worst status wins whatever the order of the files: a kept file gives 1, a failed
      // deletion raises it to 2, and a later kept file leaves it at 2.
      outcome.status = std::max<int>(outcome.status, kExitBadInput);
    }
  }
  return outcome;
}

}  // namespace wendro::cli
