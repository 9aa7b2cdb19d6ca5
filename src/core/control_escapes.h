// Control characters written as visible escapes.
//
// Names and texts that reach a terminal or a log come from schemas,
// templates and file names that anyone may have written. A raw ESC, BEL or
// line break in them would let that text move the cursor, retitle the
// window or forge a line of its own; a NUL would cut the line short where a
// C string is made of it. Every such character is therefore written as an
// escape that reads as what it is, and a byte that is not UTF-8 (which some
// terminals take as a C1 control) as its hex value. Backslashes stay as they
// are, so a text free of control characters comes out unchanged and
// escaping twice changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace wendro {

// "\0", "\t", "\n", "\r" for those four; "\xHH" for the other C0 controls,
// DEL and each byte that is not part of a valid UTF-8 sequence; "\uHHHH" for
// the C1 controls U+0080 to U+009F. Everything else is copied.
std::string EscapeControlCharacters(std::string_view utf8);

// True for a C1 control (U+0080 to U+009F) encoded at utf8[i].
bool IsC1ControlAt(std::string_view utf8, std::size_t i);

}  // namespace wendro
