// File names for --out: the refusal reasons and the extension.
#include "cli/file_names.h"

#include <unistd.h>

#include <array>

#include "core/control_escapes.h"

namespace wendro::cli {
namespace {

// Maps ASCII letters only, so the result does not depend on the locale and UTF-8 bytes pass
// through unchanged.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Device names stay devices whatever extension follows them ("CON.cs") and
// with trailing blanks, so the part before the first dot is what counts.
bool IsReservedDeviceName(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  // Without a dot, find gives npos and the whole name is the stem; "nul .txt" becomes "NUL " and
  // then "NUL".
  std::string stem = Upper(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (auto reserved : kPlain) {
    if (stem == reserved) return true;
  }
  // COM1 to COM9 and LPT1 to LPT9 match, while COM0 and COM10 do not; the size test also guards
  // stem[3].
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::optional<std::string> UnsafeFileNameReason(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name == "." || name == "..") return "it names a folder";
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '/' || c == '\\') return "it holds a path separator";
    // Where char is signed, UTF-8 bytes would be negative and count as below 0x20 without the
    // cast.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || IsC1ControlAt(name, i)) {
      return "it holds a control character";
    }
  }
  if (IsReservedDeviceName(name)) return "the file system reserves it for a device";
  return std::nullopt;
}

std::size_t FileNameLimit(const std::filesystem::path& folder) {
  constexpr std::size_t kUsual = 255;
  std::error_code error;
  std::filesystem::path existing = folder.empty() ? "." : folder;
  // pathconf needs an existing path, so this climbs to the nearest existing ancestor; a relative
  // path that runs out becomes the current folder.
  while (!std::filesystem::exists(existing, error) && existing.has_relative_path()) {
    existing = existing.parent_path();
    if (existing.empty()) existing = ".";
  }
  // A result of -1 means either an error or no fixed limit, and both fall back to 255.
  long limit = pathconf(existing.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : kUsual;
}

std::optional<std::string> TooLongReason(std::string_view file_name, std::size_t limit) {
  if (file_name.size() <= limit) return std::nullopt;
  return "its file name is " + std::to_string(file_name.size()) + " bytes long, and the " +
         "folder's file system allows " + std::to_string(limit);
}

std::string OutputExtension(const std::string& template_path, const std::string& ext_option) {
  if (!ext_option.empty()) return ext_option.front() == '.' ? ext_option : "." + ext_option;
  if (template_path != "-") {
    // The stem drops the last extension, so "entity.cs.tmpl" gives ".cs"; "entity.tmpl" leaves
    // nothing and falls to ".txt".
    std::string inner = std::filesystem::path(template_path).stem().extension().string();
    if (inner.size() > 1) return inner;
  }
  return ".txt";
}

}  // namespace wendro::cli
