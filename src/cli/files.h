// Reading and writing whole files.
//
// A written file is replaced whole or not at all: the text goes to a
// temporary file beside the target, is flushed to the disk, and is renamed
// over the target, so a full disk, a crash or a Ctrl-C leaves either the
// old file or the new one, never a part. The new file keeps the mode of the
// one it replaces (or the usual mode under the umask for a new one).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "jobs/whole_file.h"

namespace wendro::cli {

using jobs::ReadWholeFile;

// A file's bytes, or nothing when it does not exist.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path);

// Throws std::runtime_error naming the file and the system's reason.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace wendro::cli
