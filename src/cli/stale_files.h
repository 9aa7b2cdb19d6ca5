// Stale files: files that the manifest says a template wrote into the
// folder, that this run does not write, and that no object of the schema
// would be written to (its table was dropped or renamed). A run names each
// one on standard error and counts it; --check makes each one a change
// (status 1); --prune deletes it, unless it holds a preserved region with
// hand-written code (or markers that do not pair up), which stays and is
// reported (status 1) unless --drop-orphans is given.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace wendro::cli {

struct StaleOptions {
  std::filesystem::path folder;
  bool check = false;
  bool prune = false;
  bool drop_orphans = false;
  std::string template_name;  // as the manifest knows it, for the messages
};

struct StaleOutcome {
  std::vector<std::string> errors;    // each shown as "wendro: error: ..."
  std::vector<std::string> warnings;  // each shown as "wendro: warning: ..."
  int status = 0;                     // an ExitStatus
  int stale = 0;                      // stale files left in place
  int pruned = 0;                     // stale files deleted
  std::set<std::string> deleted;      // to leave out of the manifest
};

// The listed files that are stale: not among `written`, not `named` for
// any object of the schema, and still in the folder as regular files.
std::vector<std::string> FindStale(const std::filesystem::path& folder,
                                   const std::set<std::string>& listed,
                                   const std::set<std::string>& written,
                                   const std::set<std::string>& named);

StaleOutcome HandleStale(const std::vector<std::string>& stale, const StaleOptions& options);

}  // namespace wendro::cli
