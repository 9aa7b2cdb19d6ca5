// OutputFolder: merge, compare, write or diff one file; OutputSummary.
#include "cli/output_folder.h"

#include "cli/exit_status.h"
#include "cli/files.h"
#include "cli/preserved_regions.h"
#include "cli/unified_diff.h"

namespace wendro::cli {

namespace fs = std::filesystem;

// Uses the error_code overloads, so a file system failure comes back as text instead of an
// exception. A missing folder passes under --check.
std::optional<std::string> OutputFolder::Prepare() const {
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

// Stops at the first problem, in the order of the names, so one call reports at most one target.
std::optional<std::string> OutputFolder::CheckTargets(
    const std::vector<std::string>& file_names) const {
  for (const std::string& name : file_names) {
    if (auto problem = NotARegularFile(options_.folder / name)) return problem;
  }
  return std::nullopt;
}

// A std::exception thrown while reading, merging, diffing or writing becomes a kFailed report, so
// a worker gets a result for its file instead of an exception.
FileReport OutputFolder::Write(const std::string& file_name, std::string_view text) const {
  const fs::path path = options_.folder / file_name;
  const std::string shown = path.string();
  FileReport report;
  try {
    std::optional<std::string> old = ReadFileIfExists(path);
    std::string merged(text);
    if (old) {
      RegionMerge merge = MergePreservedRegions(*old, text);
      // Problems come first because the merge sets neither text nor orphans when it has any; going
      // on would replace the file with empty text.
      if (!merge.problems.empty()) {
        for (const RegionProblem& problem : merge.problems) {
          report.errors.push_back(shown + ":" + std::to_string(problem.line) + ": " + problem.text +
                                  "; the file was left as it was");
        }
        report.change = FileReport::Change::kRefused;
        report.status = kExitStopped;
        return report;
      }
      // With drop_orphans the orphans need no further step: the merged text already lacks their
      // lines.
      if (!merge.orphans.empty() && !options_.drop_orphans) {
        for (const std::string& name : merge.orphans) {
          report.errors.push_back(shown + ": the preserved region \"" + name +
                                  "\" is no longer in the generated text, so the file was left "
                                  "as it was; move its code elsewhere, or give --drop-orphans "
                                  "to drop it");
        }
        report.change = FileReport::Change::kRefused;
        report.status = kExitStopped;
        return report;
      }
      merged = std::move(merge.text);
      // Compares the merged text, not the generated one: a file that differs only inside its kept
      // regions counts as unchanged. Returning here also leaves the status at 0 under --check.
      if (merged == *old) {
        report.change = FileReport::Change::kUnchanged;
        return report;
      }
    }
    if (options_.check) {
      // A missing file is diffed from empty text under the name /dev/null; an existing empty file
      // keeps its own name.
      report.diff = UnifiedDiff(old.value_or(""), merged, old ? shown : "/dev/null", shown);
      report.status = kExitStopped;
    } else {
      WriteFileAtomically(path, merged);
    }
    // Reached only when the diff or the write did not throw. Under --check, kAdded and kChanged
    // mean what a real run would do.
    report.change = old ? FileReport::Change::kChanged : FileReport::Change::kAdded;
  } catch (const std::exception& error) {
    report.change = FileReport::Change::kFailed;
    report.errors.push_back(error.what());
    report.status = kExitBadInput;
  }
  return report;
}

// Changes plain counters without a lock, so calls on one summary must not overlap.
void OutputSummary::Count(const FileReport& report) {
  switch (report.change) {
    case FileReport::Change::kAdded:
      ++added_;
      break;
    case FileReport::Change::kChanged:
      ++changed_;
      break;
    case FileReport::Change::kUnchanged:
      ++unchanged_;
      break;
    case FileReport::Change::kRefused:
      ++refused_;
      break;
    case FileReport::Change::kFailed:
      ++failed_;
      break;
    case FileReport::Change::kNone:
      break;
  }
}

void OutputSummary::CountStale(int stale, int pruned) {
  stale_ += stale;
  pruned_ += pruned;
}

// The first three counts appear even at zero, the others only above it: 2 added and 1 failed give
// "2 added, 0 changed, 0 unchanged, 1 failed".
std::string OutputSummary::Text() const {
  std::string text = std::to_string(added_) + " added, " + std::to_string(changed_) + " changed, " +
                     std::to_string(unchanged_) + " unchanged";
  auto add_when_any = [&text](int count, const char* outcome) {
    if (count > 0) text += ", " + std::to_string(count) + " " + outcome;
  };
  add_when_any(refused_, "refused");
  add_when_any(stale_, "stale");
  add_when_any(pruned_, "pruned");
  add_when_any(failed_, "failed");
  return text;
}

}  // namespace wendro::cli
