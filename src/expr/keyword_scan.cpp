// Keyword search: a position-by-position walk that jumps over literals.
#include "expr/keyword_scan.h"

namespace wendro {

int32_t FindKeywordBefore(int32_t start, int32_t limit, TextView text, TextView keyword) {
  if (keyword.empty()) return 0;
  // A match must start before `limit` but may run past it: limit 5 tries positions 1 to 4.
  auto end = static_cast<std::size_t>(limit > 0 ? limit - 1 : 0);
  if (end > text.size()) end = text.size();
  const char16_t first = keyword[0];
  for (std::size_t i = start > 1 ? static_cast<std::size_t>(start - 1) : 0; i < end; ++i) {
    const char16_t c = text[i];
    // Tested before the quote is skipped, so a keyword that begins with a quote can match there.
    if (AsciiLower(c) == first && KeywordAt(text, static_cast<int32_t>(i + 1), keyword)) {
      return static_cast<int32_t>(i + 1);
    }
    if (c == u'"') {
      std::size_t close = text.find(u'"', i + 1);
      if (close == TextView::npos) return 0;
      // The loop's increment then steps past the closing quote; a doubled quote closes one literal
      // and opens the next.
      i = close;
    }
  }
  return 0;
}

int32_t FindKeyword(int32_t start, TextView text, TextView keyword) {
  return FindKeywordBefore(start, static_cast<int32_t>(text.size()) + 1, text, keyword);
}

}  // namespace wendro
