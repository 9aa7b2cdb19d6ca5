#include "cli/output_folder.h"

#include "cli/exit_status.h"
#include "cli/files.h"
#include "cli/preserved_regions.h"
#include "cli/unified_diff.h"

namespace wendro::cli {

namespace fs = std::filesystem;

std::optional<std::string> OutputFolder::Prepare() {
  std::error_code error;
  const fs::path& folder = options_.folder;
  if (fs::exists(folder, error)) {
    if (!fs::is_directory(folder, error)) {
      return "--out " + folder.string() + " is a file, not a folder; give a folder to write to";
    }
    return std::nullopt;
  }
  if (options_.check) return std::nullopt;  // nothing will be written
  if (!fs::create_directories(folder, error)) {
    return "cannot create the folder " + folder.string() + ": " + error.message();
  }
  return std::nullopt;
}

int OutputFolder::Write(const std::string& file_name, std::string_view text) {
  const fs::path path = options_.folder / file_name;
  const std::string shown = path.string();
  try {
    std::optional<std::string> old = ReadFileIfExists(path);
    std::string merged(text);
    if (old) {
      RegionMerge merge = MergePreservedRegions(*old, text);
      if (!merge.orphans.empty() && !options_.drop_orphans) {
        for (const std::string& name : merge.orphans) {
          console_.Error(shown + ": the preserved region \"" + name +
                         "\" is no longer in the generated text, so the file was left as it "
                         "was; move its code elsewhere, or give --drop-orphans to drop it");
        }
        return kExitStopped;
      }
      merged = std::move(merge.text);
      if (merged == *old) {
        ++unchanged_;
        return kExitOk;
      }
    }
    if (options_.check) {
      diff_out_ << UnifiedDiff(old.value_or(""), merged, old ? shown : "/dev/null", shown);
    } else {
      WriteFileAtomically(path, merged);
    }
    ++(old ? changed_ : added_);
    return options_.check ? kExitStopped : kExitOk;
  } catch (const std::exception& error) {
    console_.Error(error.what());
    return kExitBadInput;
  }
}

std::string OutputFolder::Summary() const {
  return std::to_string(added_) + " added, " + std::to_string(changed_) + " changed, " +
         std::to_string(unchanged_) + " unchanged";
}

}  // namespace wendro::cli
