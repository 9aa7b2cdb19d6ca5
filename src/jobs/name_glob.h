// Shell-style patterns over object names: `*` any run of characters, `?`
// one character, `[abc]`, `[a-z]` and `[!abc]` one character of (or not of)
// a set, and `\` taking the next character as it is.
//
// Names are matched by Unicode code point, not by byte, so `?` stands for
// one letter of any script. Letter case counts, as it does in the names a
// database holds. A `/` or `.` is an ordinary character: `sales.*` matches
// every object of the schema sales by its qualified name.
#pragma once

#include <string_view>

namespace wendro::jobs {

// Whether the whole UTF-8 text matches the pattern.
bool GlobMatches(std::string_view pattern, std::string_view text);

}  // namespace wendro::jobs
