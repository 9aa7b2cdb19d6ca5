// Escaping works byte by byte on UTF-8, decoding only where a byte starts a
// multi-byte sequence, so a long text costs one pass.
#include "core/control_escapes.h"

#include <unicode/utf8.h>

namespace wendro {
namespace {

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// The escape of a C0 control or DEL.
void AppendAsciiControl(std::string& out, unsigned char c) {
  switch (c) {
    case '\0':
      out += "\\0";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      AppendHex(out, "\\x", c, 2);
  }
}

}  // namespace

bool IsC1ControlAt(std::string_view utf8, std::size_t i) {
  return i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i]) == 0xC2 &&
         static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
}

std::string EscapeControlCharacters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    unsigned char byte = bytes[i];
    if (byte < 0x20 || byte == 0x7F) {
      AppendAsciiControl(out, byte);
      ++i;
      continue;
    }
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      AppendHex(out, "\\x", byte, 2);
      i = start + 1;  // each byte of a broken sequence is shown on its own
    } else if (c >= 0x80 && c <= 0x9F) {
      AppendHex(out, "\\u", static_cast<unsigned>(c), 4);
    } else {
      out.append(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  return out;
}

}  // namespace wendro
