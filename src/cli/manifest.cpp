// The manifest as JSON, read strictly: a damaged manifest is reported, not
// taken for an empty one (which would hide every stale file).
#include "cli/manifest.h"

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/file_names.h"
#include "cli/files.h"

namespace wendro::cli {
namespace {

constexpr const char* kVersionKey = "wendro-manifest";
constexpr const char* kTemplatesKey = "templates";

std::runtime_error Damaged(const std::filesystem::path& file, const std::string& what) {
  return std::runtime_error(file.string() + ": " + what +
                            "; it is the list of the files wendro wrote there: delete it and "
                            "run again to start a new one");
}

// The manifest is a file anyone with the folder may edit, and --prune
// deletes what it lists: an entry must name a path inside the folder,
// each of its parts a name the command could have written.
std::optional<std::string> UnsafeEntryReason(const std::string& entry) {
  std::size_t start = 0;
  while (true) {
    std::size_t slash = entry.find('/', start);
    std::string_view part = std::string_view(entry).substr(
        start, slash == std::string::npos ? std::string::npos : slash - start);
    if (auto reason = UnsafeFileNameReason(part)) return reason;
    if (slash == std::string::npos) return std::nullopt;
    start = slash + 1;
  }
}

}  // namespace

std::string ManifestKey(const std::string& template_path) {
  if (template_path == "-") return "<stdin>";
  return std::filesystem::path(template_path).filename().string();
}

Manifest Manifest::Read(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kManifestFileName;
  std::optional<std::string> text = ReadFileIfExists(file);
  Manifest manifest;
  if (!text) return manifest;
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) throw Damaged(file, "not valid JSON");
  if (!json.is_object() || json.value(kVersionKey, 0) != 1 || !json.contains(kTemplatesKey) ||
      !json[kTemplatesKey].is_object()) {
    throw Damaged(file, "not a manifest of this version");
  }
  for (const auto& [key, files] : json[kTemplatesKey].items()) {
    if (!files.is_array()) throw Damaged(file, "the entry of " + key + " is not a list");
    for (const auto& name : files) {
      if (!name.is_string()) throw Damaged(file, "the entry of " + key + " lists a non-name");
      std::string entry = name.get<std::string>();
      if (auto reason = UnsafeEntryReason(entry)) {
        throw Damaged(file, "the entry of " + key + " lists \"" + entry + "\", which is no file " +
                                "wendro writes (" + *reason + ")");
      }
      manifest.files_[key].insert(std::move(entry));
    }
  }
  return manifest;
}

std::set<std::string> Manifest::FilesOf(const std::string& key) const {
  auto found = files_.find(key);
  return found == files_.end() ? std::set<std::string>() : found->second;
}

void Manifest::Set(const std::string& key, std::set<std::string> files) {
  if (files.empty()) {
    files_.erase(key);
  } else {
    files_[key] = std::move(files);
  }
}

void Manifest::Write(const std::filesystem::path& folder) const {
  nlohmann::ordered_json templates = nlohmann::ordered_json::object();
  for (const auto& [key, files] : files_) templates[key] = files;
  nlohmann::ordered_json json = {{kVersionKey, 1}, {kTemplatesKey, templates}};
  // A name that is not UTF-8 (a template file name can be anything) must
  // not stop the write.
  WriteFileAtomically(
      folder / kManifestFileName,
      json.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace wendro::cli
