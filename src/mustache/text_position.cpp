// A byte offset as a line and a column: lines end at "\n"; a column counts
// the bytes that start a character (not the continuation bytes 10xxxxxx).
#include "mustache/text_position.h"

#include <algorithm>

namespace wendro::mustache {

TextPosition PositionAt(std::string_view utf8, std::size_t offset) {
  offset = std::min(offset, utf8.size());
  TextPosition position;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte == '\n') {
      ++position.line;
      position.column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      ++position.column;
    }
    if ((byte & 0xC0) != 0x80) ++position.character;
  }
  return position;
}

}  // namespace wendro::mustache
