// UTF-8 conversion and the small text helpers every layer uses.
#include "wendro/text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>

namespace wendro {
namespace {

// Text moves through the conversions sixteen units (or bytes) at a time
// while it is ASCII, which generated code and templates mostly are. The
// compiler's vector types keep this portable (SSE2 on x86-64, NEON on ARM)
// and their conversions make it independent of the byte order.
constexpr std::size_t kBlock = 16;
using EightUnits = uint16_t __attribute__((vector_size(16)));
using EightBytes = uint8_t __attribute__((vector_size(8)));

// When the sixteen units at `in` are all ASCII, writes them to `out` as
// sixteen bytes and gives true; otherwise writes nothing.
bool NarrowAsciiBlock(const char16_t* in, char* out) {
  EightUnits first, second;
  std::memcpy(&first, in, sizeof first);
  std::memcpy(&second, in + 8, sizeof second);
  const EightUnits above_ascii = (first | second) & 0xFF80;
  uint64_t words[2];
  std::memcpy(words, &above_ascii, sizeof words);
  if ((words[0] | words[1]) != 0) return false;
  const EightBytes first_bytes = __builtin_convertvector(first, EightBytes);
  const EightBytes second_bytes = __builtin_convertvector(second, EightBytes);
  std::memcpy(out, &first_bytes, 8);
  std::memcpy(out + 8, &second_bytes, 8);
  return true;
}

// When the sixteen bytes at `in` are all ASCII, writes them to `out` as
// sixteen units and gives true; otherwise writes nothing.
bool WidenAsciiBlock(const char* in, char16_t* out) {
  EightBytes first, second;
  std::memcpy(&first, in, sizeof first);
  std::memcpy(&second, in + 8, sizeof second);
  const EightBytes above_ascii = (first | second) & 0x80;
  uint64_t word;
  std::memcpy(&word, &above_ascii, sizeof word);
  if (word != 0) return false;
  const EightUnits first_units = __builtin_convertvector(first, EightUnits);
  const EightUnits second_units = __builtin_convertvector(second, EightUnits);
  std::memcpy(out, &first_units, sizeof first_units);
  std::memcpy(out + 8, &second_units, sizeof second_units);
  return true;
}

// Decodes one UTF-8 sequence at s[i]; returns the code point or a negative
// value for an invalid sequence (i then advances past the bad byte).
int32_t NextCodePoint(std::string_view s, std::size_t& i) {
  UChar32 c;
  int32_t pos = static_cast<int32_t>(i);
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), pos, static_cast<int32_t>(s.size()), c);
  i = static_cast<std::size_t>(pos);
  return c;
}

// Decodes the text. At an invalid sequence it asks `substitute` with the
// sequence's byte offset: true puts U+FFFD in its place and goes on, false
// stops there and gives nothing.
//
// No byte makes more than one unit (a sequence of four makes two), so the
// room is made once, as large as the input, and cut to what was written.
template <class Substitute>
std::optional<Text> DecodeUtf8(std::string_view utf8, Substitute substitute) {
  Text out(utf8.size(), u'\0');
  char16_t* p = out.data();
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8.size() - i >= kBlock && WidenAsciiBlock(utf8.data() + i, p)) {
      i += kBlock;
      p += kBlock;
      continue;
    }
    std::size_t start = i;
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      *p++ = byte;
      ++i;
      continue;
    }
    int32_t c = NextCodePoint(utf8, i);
    if (c < 0) {
      if (!substitute(start)) return std::nullopt;
      c = 0xFFFD;
    }
    if (c <= 0xFFFF) {
      *p++ = static_cast<char16_t>(c);
    } else {
      *p++ = static_cast<char16_t>(U16_LEAD(c));
      *p++ = static_cast<char16_t>(U16_TRAIL(c));
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

}  // namespace

Text FromUtf8(std::string_view utf8) {
  return *DecodeUtf8(utf8, [](std::size_t) { return true; });
}

std::optional<Text> FromUtf8Strict(std::string_view utf8, std::size_t* bad_offset) {
  return DecodeUtf8(utf8, [bad_offset](std::size_t offset) {
    if (bad_offset) *bad_offset = offset;
    return false;
  });
}

// The bytes gather in a small buffer of their own and reach the text in
// a few long copies, into room made once for one byte a unit (a unit that
// makes more grows it as appending does).
std::string ToUtf8(TextView text) {
  const std::size_t n = text.size();
  std::string out;
  out.reserve(n);
  // A step writes at most one block.
  char pending[16 * kBlock];
  std::size_t held = 0;
  for (std::size_t i = 0; i < n;) {
    if (held > sizeof pending - kBlock) {
      out.append(pending, held);
      held = 0;
    }
    if (n - i >= kBlock && NarrowAsciiBlock(text.data() + i, pending + held)) {
      held += kBlock;
      i += kBlock;
      continue;
    }
    if (text[i] < 0x80) {
      pending[held++] = static_cast<char>(text[i++]);
      continue;
    }
    UChar32 c;
    int32_t pos = static_cast<int32_t>(i);
    U16_NEXT(text.data(), pos, static_cast<int32_t>(n), c);
    i = static_cast<std::size_t>(pos);
    if (U_IS_SURROGATE(c)) c = 0xFFFD;
    int32_t length = 0;
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(pending + held), length, c);
    held += static_cast<std::size_t>(length);
  }
  out.append(pending, held);
  return out;
}

TextView TrimSpaces(TextView text) {
  std::size_t first = text.find_first_not_of(u' ');
  if (first == TextView::npos) return TextView();
  std::size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

bool EqualsAsciiNoCase(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace wendro
