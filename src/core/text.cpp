// UTF-8 conversion and the small text helpers every layer uses.
#include "wendro/text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstring>

namespace wendro {
namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point or a negative
// value for an invalid sequence (i then advances past the bad byte).
int32_t NextCodePoint(std::string_view s, std::size_t& i) {
  UChar32 c;
  int32_t pos = static_cast<int32_t>(i);
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), pos, static_cast<int32_t>(s.size()), c);
  i = static_cast<std::size_t>(pos);
  return c;
}

void AppendCodePoint(Text& out, UChar32 c) {
  if (c <= 0xFFFF) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    out.push_back(static_cast<char16_t>(U16_LEAD(c)));
    out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
  }
}

// Appends the decoded text to `out`. At an invalid sequence it asks
// `substitute` with the sequence's byte offset: true puts U+FFFD in its
// place and goes on, false stops there and gives false.
template <class Substitute>
bool DecodeUtf8(std::string_view utf8, Text& out, Substitute substitute) {
  out.reserve(out.size() + utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t start = i;
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    int32_t c = NextCodePoint(utf8, i);
    if (c < 0) {
      if (!substitute(start)) return false;
      c = 0xFFFD;
    }
    AppendCodePoint(out, c);
  }
  return true;
}

}  // namespace

Text FromUtf8(std::string_view utf8) {
  Text out;
  DecodeUtf8(utf8, out, [](std::size_t) { return true; });
  return out;
}

std::optional<Text> FromUtf8Strict(std::string_view utf8, std::size_t* bad_offset) {
  Text out;
  bool whole = DecodeUtf8(utf8, out, [bad_offset](std::size_t offset) {
    if (bad_offset) *bad_offset = offset;
    return false;
  });
  if (!whole) return std::nullopt;
  return out;
}

namespace {

// True when the four units from `p` are all ASCII, tested at once.
bool AsciiQuad(const char16_t* p) {
  uint64_t quad;
  std::memcpy(&quad, p, sizeof quad);
  return (quad & 0xFF80FF80FF80FF80u) == 0;
}

}  // namespace

std::string ToUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Generated code is mostly ASCII: a run of it is copied unit for byte
    // into room made once.
    std::size_t run = i;
    while (run + 4 <= text.size() && AsciiQuad(text.data() + run)) run += 4;
    while (run < text.size() && text[run] < 0x80) ++run;
    if (run > i) {
      std::size_t at = out.size();
      out.resize(at + (run - i));
      char* p = out.data() + at;
      for (; i < run; ++i) *p++ = static_cast<char>(text[i]);
      continue;
    }
    UChar32 c;
    int32_t pos = static_cast<int32_t>(i);
    U16_NEXT(text.data(), pos, static_cast<int32_t>(text.size()), c);
    i = static_cast<std::size_t>(pos);
    if (U_IS_SURROGATE(c)) c = 0xFFFD;
    char buffer[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), length, c);
    out.append(buffer, static_cast<std::size_t>(length));
  }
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
