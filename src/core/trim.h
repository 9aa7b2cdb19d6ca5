// Trimming a view of text at both ends.
//
// What counts as a blank is the reader's to say (an INI line's blanks, an
// ODBC attribute's, a Mustache tag's, a server's message), so the set of
// characters is always given.
#pragma once

#include <string_view>

namespace wendro {

// `text` without the characters of `blanks` at its start and end.
inline std::string_view TrimmedOf(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace wendro
