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

// A regular file's bytes, or nothing when it does not exist. Anything else
// at the path (a FIFO, a device, a socket, a folder) is refused without
// waiting on it: opening a FIFO to read would wait for a writer forever.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path);

// Why the path cannot be replaced by a written file: it exists and is not
// a regular file (a symbolic link to one is). Nothing when it can.
std::optional<std::string> NotARegularFile(const std::filesystem::path& path);

// Throws std::runtime_error naming the file and the system's reason.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// Removes the temporary files that WriteFileAtomically leaves in a folder
// when its process is killed before the rename (".NAME.wendro-XXXXXX",
// regular files only). Only safe while no other writer can be at work in
// the folder: under its exclusive lock.
void RemoveDeadTemporaries(const std::filesystem::path& folder);

}  // namespace wendro::cli
