// The layer order as data: the folders from the highest to the lowest, and
// the public headers by layer. A new folder or public header that is not
// listed here is reported, so its place in the order is decided once, here.
#include "layers/layer_order.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <sstream>

namespace wendro::layers {
namespace {

// Highest first; the folders of one row are peers.
const std::vector<std::vector<std::string_view>> kOrder = {
    {"cli", "serve"}, {"jobs"},       {"project", "lint", "mustache", "sources"},
    {"library"},      {"engine"},     {"expr", "vars"},
    {"schema"},       {"automation"}, {"platform"},
    {"core"},
};

// Beside the order: what the helper class uses.
constexpr std::string_view kHelpers = "helpers";
// The helper class stands outside the ranked rows, so its permissions are listed by name; a layer
// missing from this list is closed to it, even one as low as schema.
constexpr std::array<std::string_view, 3> kHelpersUse = {"automation", "platform", "core"};

struct PublicHeader {
  std::string_view name;
  std::string_view layer;
};

// Looked up by exact file name, without the wendro/ prefix. Each layer here has to be spelled as
// in kOrder or as kHelpers, since the layers are compared as plain strings; a misspelt one would
// get no rank and be refused by MayInclude.
const std::vector<PublicHeader> kPublicHeaders = {
    {"cmpg.h", "helpers"},
    {"console_host.h", "platform"},
    {"constraints.h", "schema"},
    {"dispatch.h", "automation"},
    {"dynamic_object.h", "automation"},
    {"error.h", "core"},
    {"forwarding_host.h", "platform"},
    {"generator.h", "engine"},
    {"generator_settings.h", "engine"},
    {"generate.h", "library"},
    {"host.h", "platform"},
    {"locale.h", "core"},
    {"member_table.h", "automation"},
    {"mustache.h", "library"},
    {"raster_screen.h", "platform"},
    {"recording_host.h", "platform"},
    {"schema.h", "schema"},
    {"sources.h", "library"},
    {"text.h", "core"},
    {"value.h", "core"},
    {"version.h", "core"},
    {"wendro.h", "library"},
};

// The row number in kOrder, so a larger rank means a lower layer: cli is 0, library 3 and core 9.
// Peers share a rank. A name in no row, the helpers included, gives nothing.
std::optional<std::size_t> Rank(std::string_view layer) {
  for (std::size_t rank = 0; rank < kOrder.size(); ++rank) {
    if (std::find(kOrder[rank].begin(), kOrder[rank].end(), layer) != kOrder[rank].end()) {
      return rank;
    }
  }
  return std::nullopt;
}

// The helpers have no rank and must be named apart, or files of src/helpers would count as being
// in no layer.
bool IsLayer(std::string_view name) {
  return name == kHelpers || Rank(name).has_value();
}

std::optional<std::string> PublicHeaderLayer(std::string_view name) {
  for (const PublicHeader& header : kPublicHeaders) {
    if (header.name == name) return std::string(header.layer);
  }
  return std::nullopt;
}

// Binary mode keeps carriage returns in the text; the include pattern is not anchored at the
// line's end, so they do not disturb it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Takes the part before the first slash as the folder: "expr/functions.h" gives expr, while
// "wendro/host.h" is looked up as host.h and gives platform. A name without a slash gives nothing,
// even when the file lies beside the one that includes it.
std::optional<std::string> LayerOfInclude(std::string_view include) {
  auto slash = include.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view folder = include.substr(0, slash);
  if (folder == "wendro") return PublicHeaderLayer(include.substr(slash + 1));
  if (IsLayer(folder)) return std::string(folder);
  return std::nullopt;
}

std::optional<std::string> LayerOfFile(std::string_view path) {
  // This file sits directly in src/, so the folder rule below would find no layer for it.
  if (path == "src/classes.cpp") return std::string("library");
  // Drops the 8 characters of "include/", which leaves the path as an include line would write it:
  // "wendro/value.h" gives core.
  if (path.starts_with("include/")) return LayerOfInclude(path.substr(8));
  if (path.starts_with("src/")) {
    std::string_view rest = path.substr(4);
    auto slash = rest.find('/');
    if (slash != std::string_view::npos && IsLayer(rest.substr(0, slash))) {
      return std::string(rest.substr(0, slash));
    }
  }
  return std::nullopt;
}

// The order of the tests matters: the helpers have no rank, so both cases that involve them are
// settled before ranks are compared.
bool MayInclude(std::string_view from, std::string_view to) {
  if (from == to) return true;
  if (from == kHelpers)
    return std::find(kHelpersUse.begin(), kHelpersUse.end(), to) != kHelpersUse.end();
  // Ranks 0 to 3 pass, from cli and serve down to library; engine, at 4, does not.
  if (to == kHelpers) return Rank(from) <= Rank("library");
  std::optional<std::size_t> from_rank = Rank(from), to_rank = Rank(to);
  // Equal ranks pass, which lets expr and vars include each other. From schema (6) to engine (4)
  // is refused, as is a name without a rank.
  return from_rank && to_rank && *to_rank >= *from_rank;
}

std::vector<std::string> OrderSlips(std::string_view path, std::string_view text) {
  std::vector<std::string> slips;
  std::optional<std::string> from = LayerOfFile(path);
  if (!from) {
    slips.push_back(std::string(path) +
                    ":1: the file is in no layer; give its folder a place in the order of "
                    "tests/layers/layer_order.cpp");
    return slips;
  }
  // Static, so the pattern is compiled once for the whole tree. Angle-bracket includes do not
  // match and go unchecked. The backslash before the last quote must stay: a bare quote right
  // after the parenthesis would end the raw string there.
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::istringstream lines{std::string(text)};
  std::string line;
  // The count goes up in the loop header, so lines skipped by continue are still counted and the
  // reported numbers match the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::smatch match;
    if (!std::regex_search(line, match, kInclude)) continue;
    std::string include = match[1];
    std::string where = std::string(path) + ":" + std::to_string(number) + ": ";
    std::optional<std::string> to = LayerOfInclude(include);
    if (!to) {
      slips.push_back(where + "\"" + include +
                      "\" is in no layer; name it as folder/file.h, or give a new public header "
                      "its layer in tests/layers/layer_order.cpp");
    } else if (!MayInclude(*from, *to)) {
      slips.push_back(where + *from + " must not include \"" + include + "\" (" + *to +
                      "): dependencies point one way, see docs/architecture.md");
    }
  }
  return slips;
}

// Both folders must exist under root, as the directory iterator throws when it cannot open one.
std::vector<std::string> TreeSlips(const std::filesystem::path& root) {
  std::vector<std::string> slips;
  for (const char* top : {"src", "include"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      // The generic form has forward slashes on every platform, which the prefix tests in
      // LayerOfFile depend on.
      std::string path = std::filesystem::relative(entry.path(), root).generic_string();
      std::vector<std::string> found = OrderSlips(path, ReadFile(entry.path()));
      slips.insert(slips.end(), found.begin(), found.end());
    }
  }
  std::sort(slips.begin(), slips.end());
  return slips;
}

}  // namespace wendro::layers
