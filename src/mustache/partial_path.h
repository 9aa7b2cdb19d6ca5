// Where a partial is read from: NAME.mustache in the template's folder.
//
// A partial's name comes from the template, and a template may come from
// anyone (a shared repository, a download): "{{> ../../home/ann/.ssh/id}}"
// must not read a file outside the folder. A name may reach into a
// subfolder ("{{> parts/header}}"), never above or beside the folder: an
// absolute name, a ".." step, a backslash or a control character is
// refused, and so is a file that a symbolic link places outside.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wendro::mustache {

// Why the name cannot be a partial of the folder; nothing when it can.
std::optional<std::string> UnsafePartialName(const std::string& name);

// FOLDER/NAME.mustache for a safe name.
std::filesystem::path PartialPath(const std::filesystem::path& folder, const std::string& name);

// True when the existing file, links followed, lies inside the folder.
bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace wendro::mustache
