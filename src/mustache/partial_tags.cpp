// A scan over the tags of a template, keeping the delimiters up to date.
#include "mustache/partial_tags.h"

#include <algorithm>

#include "core/trim.h"

namespace wendro::mustache {
namespace {

// Collects partial names in one forward pass over the text. PartialNames finds each tag with the
// delimiters in force at that point, and ReadSetDelimiter replaces them for the tags that follow.
// Other tags are stepped over, and an open or malformed one ends the scan with the names found so
// far.
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
  return TrimmedOf(text, kBlanks);
}

struct Delimiters {
  std::string begin = "{{";
  std::string end = "}}";
  bool IsDefault() const { return begin == "{{" && end == "}}"; }
};

// "=<% %>=" sets the delimiters to "<%" and "%>"; false when malformed.
bool ReadSetDelimiter(std::string_view contents, Delimiters& delimiters) {
  // The shortest valid contents are five bytes, as in "=a b=".
  if (contents.size() < 5 || contents.back() != '=') return false;
  std::string_view inner = Trim(contents.substr(1, contents.size() - 2));
  const auto space = inner.find(' ');
  if (space == std::string_view::npos) return false;
  std::string_view begin = inner.substr(0, space);
  std::string_view end = Trim(inner.substr(space + 1));
  if (begin.empty() || end.empty()) return false;
  delimiters.begin = begin;
  delimiters.end = end;
  return true;
}

}  // namespace

std::vector<std::string> PartialNames(std::string_view text) {
  std::vector<std::string> names;
  Delimiters delimiters;
  std::size_t at = 0;
  while ((at = text.find(delimiters.begin, at)) != std::string_view::npos) {
    std::size_t contents_start = at + delimiters.begin.size();
    const bool triple =
        delimiters.IsDefault() && contents_start < text.size() && text[contents_start] == '{';
    if (triple) ++contents_start;
    // This may be a view of delimiters.end, so it must not be read once ReadSetDelimiter has
    // replaced that string.
    const std::string_view end = triple ? std::string_view("}}}") : delimiters.end;
    const std::size_t contents_end = text.find(end, contents_start);
    if (contents_end == std::string_view::npos) break;
    std::string_view contents = Trim(text.substr(contents_start, contents_end - contents_start));
    // Moves past the tag before any branch, so that continue cannot find the same tag again.
    at = contents_end + end.size();
    if (triple || contents.empty()) continue;
    if (contents.front() == '=') {
      if (!ReadSetDelimiter(contents, delimiters)) break;
    } else if (contents.front() == '>') {
      // "{{>}}" yields an empty name, which is kept here and refused later by UnsafePartialName.
      std::string name(Trim(contents.substr(1)));
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

}  // namespace wendro::mustache
