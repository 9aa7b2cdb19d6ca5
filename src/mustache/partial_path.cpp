// Partial names checked step by step, then the file's real place.
#include "mustache/partial_path.h"

#include <algorithm>
#include <string_view>

namespace wendro::mustache {

// Decides whether a partial may be read, first from its name alone, then from the file on disk.
// UnsafePartialName touches no file and returns the first reason it meets. PartialPath checks
// nothing itself, and LiesInside is false for a file that does not exist, so the name check comes
// first.
std::optional<std::string> UnsafePartialName(const std::string& name) {
  if (name.empty()) return "it has no name";
  if (name.front() == '/') return "an absolute path would leave the template's folder";
  for (char c : name) {
    if (c == '\\') return "it holds a backslash; separate folders with /";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "it holds a control character";
  }
  std::string_view rest = name;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    std::string_view step = rest.substr(0, slash);
    if (step == "..") return "a .. step would leave the template's folder";
    if (step.empty() || step == ".") return "it has an empty or . step";
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // For "parts/" the step "parts" passes and rest becomes empty, which would end the loop and
    // accept the name.
    if (slash != std::string_view::npos && rest.empty()) return "it ends with /";
  }
  return std::nullopt;
}

std::filesystem::path PartialPath(const std::filesystem::path& folder, const std::string& name) {
  return folder / std::filesystem::path(name + ".mustache");
}

bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
  std::error_code error;
  const auto real_folder = std::filesystem::canonical(folder, error);
  if (error) return false;
  const auto real_file = std::filesystem::canonical(file, error);
  if (error) return false;
  // Compares whole path parts, not characters: /t/ab/x is not inside /t/a. A part must remain
  // after the folder, so the folder itself does not count.
  auto [folder_end, file_at] =
      std::mismatch(real_folder.begin(), real_folder.end(), real_file.begin(), real_file.end());
  return folder_end == real_folder.end() && file_at != real_file.end();
}

}  // namespace wendro::mustache
