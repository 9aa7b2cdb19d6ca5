// Text: the library's string type.
//
// Text is a UTF-16 string, so positions and lengths count UTF-16 code units as
// the object model's wide strings always did. Everything that crosses the
// library's edge (files, standard streams, the command line) is UTF-8 and is
// converted here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wendro {

using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 to Text. Invalid sequences become U+FFFD.
Text FromUtf8(std::string_view utf8);

// UTF-8 to Text, refusing invalid input: returns nothing and sets
// *bad_offset to the byte offset of the first invalid sequence.
std::optional<Text> FromUtf8Strict(std::string_view utf8, std::size_t* bad_offset = nullptr);

// Text to UTF-8. Unpaired surrogates become U+FFFD.
std::string ToUtf8(TextView text);

// Text with leading and trailing space characters (U+0020 only) removed.
TextView TrimSpaces(TextView text);

// ASCII-only case folding used where the compared words are known to be ASCII
// (keywords, preset and member names).
constexpr char16_t AsciiLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? c + 32 : c;
}

// True when the two texts are equal ignoring the case of ASCII letters.
bool EqualsAsciiNoCase(TextView a, TextView b);

}  // namespace wendro
