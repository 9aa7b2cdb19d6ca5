// Lines and columns of a byte offset in a UTF-8 text.
//
// The Mustache parser reports where it stopped as a byte offset into the
// text it parsed; people read a line and a column counted in characters,
// as the messages of the classic language give them.
#pragma once

#include <cstddef>
#include <string_view>

namespace wendro::mustache {

struct TextPosition {
  int line = 1;
  int column = 1;
  int character = 1;  // from the start of the text
};

// Offsets past the end are taken as the end.
TextPosition PositionAt(std::string_view utf8, std::size_t offset);

}  // namespace wendro::mustache
