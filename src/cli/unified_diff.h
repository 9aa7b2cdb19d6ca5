// The unified diff that --check prints for a file that would change.
//
// Lines are compared whole (the edit script of edit_script.h, in memory
// linear in the lines), grouped into hunks with three lines of context as
// diff -u and patch expect.
#pragma once

#include <string>
#include <string_view>

namespace wendro::cli {

// The diff from old_text to new_text under the two labels ("/dev/null" for
// a file that does not exist yet); empty when the texts are equal. A label
// holding a blank is followed by a tab, as patch expects.
std::string UnifiedDiff(std::string_view old_text, std::string_view new_text,
                        const std::string& old_label, const std::string& new_label);

}  // namespace wendro::cli
