// The one-way order of the library's folders, as a rule over include lines.
//
// Every folder of src/ is a layer, and the public headers of include/wendro
// belong to the layer that implements them; src/classes.cpp and the
// umbrella header wendro.h sit on top of the library's layers as
// "library". A file may include its own layer, any layer below it, and the
// layers named beside its own in the order (peers: the expression code
// reads the interpreter state that vars declares). The helper class uses
// only automation, platform and core, and only the library and what stands
// above it use the helper class.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendro::layers {

// The layer of a quoted include ("expr/functions.h", "wendro/host.h"), or
// nothing for a name outside every layer.
std::optional<std::string> LayerOfInclude(std::string_view include);

// The layer of a file, by its path from the repository's root
// ("src/core/text.cpp", "include/wendro/value.h"), or nothing.
std::optional<std::string> LayerOfFile(std::string_view path);

// True when a file of layer `from` may include a header of layer `to`.
bool MayInclude(std::string_view from, std::string_view to);

// Each include of the file's text that breaks the order, as
// "path:line: message".
std::vector<std::string> OrderSlips(std::string_view path, std::string_view text);

// The slips of every source and header under src/ and include/ of `root`.
std::vector<std::string> TreeSlips(const std::filesystem::path& root);

}  // namespace wendro::layers
