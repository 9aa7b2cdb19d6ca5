// The manifest of an output folder: the files each template wrote there.
//
// ".wendro-manifest" in the folder is a small JSON file that a run reads
// at the start of its writing phase and writes again, whole and under the
// folder lock, at its end:
//
//   {"wendro-manifest": 1,
//    "templates": {"entity.cs.wdt": ["Customers.cs", "Orders.cs"]}}
//
// A template is known by its file name, so a project checked out anywhere
// keeps its manifest, and each template has an entry of its own: two
// templates writing into one folder never take each other's files for
// stale. Only a file the manifest lists can be found stale or deleted by
// --prune; a file the command never wrote is never touched.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wendro::cli {

inline constexpr const char* kManifestFileName = ".wendro-manifest";

// The name a template has in the manifest: its file name, "<stdin>" for -.
std::string ManifestKey(const std::string& template_path);

class Manifest {
 public:
  // The folder's manifest; empty when there is none. Throws
  // std::runtime_error naming the file when it cannot be read or is not a
  // manifest.
  static Manifest Read(const std::filesystem::path& folder);

  std::set<std::string> FilesOf(const std::string& key) const;
  // Replaces a template's entry; an empty set removes it.
  void Set(const std::string& key, std::set<std::string> files);

  // Writes the manifest atomically; throws std::runtime_error.
  void Write(const std::filesystem::path& folder) const;

 private:
  std::map<std::string, std::set<std::string>> files_;
};

}  // namespace wendro::cli
