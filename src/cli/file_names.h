// The names of the files written with --out.
//
// A file is named after its object, and object names come from a database
// that anyone may have filled: a name must never lead outside the output
// folder or onto a device. Rather than silently rewriting such a name (and
// risking two objects landing in one file), it is refused with the reason,
// before anything is generated.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wendro::cli {

// Why an object name cannot be a file name in the output folder: a path
// separator, a control character (C0, DEL or C1, such as U+0085), ".", "..", the empty name, or a
// name the file system reserves for a device (CON, NUL, COM1, LPT1, ...). Nothing when it can.
std::optional<std::string> UnsafeFileNameReason(std::string_view object_name);

// The most bytes a file name may have in the folder, as its file system
// says (the folder may not exist yet: its nearest existing parent says).
std::size_t FileNameLimit(const std::filesystem::path& folder);

// Why a file name is too long for a folder whose limit is `limit` bytes.
std::optional<std::string> TooLongReason(std::string_view file_name, std::size_t limit);

// The extension of the written files, with its dot: the --ext option when
// given ("cs" and ".cs" alike), else the template's inner extension
// ("entity.cs.wdt" gives ".cs"), else ".txt".
std::string OutputExtension(const std::string& template_path, const std::string& ext_option);

}  // namespace wendro::cli
