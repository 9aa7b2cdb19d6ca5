// KeywordTable: rows looked up by the keyword that stands at a position.
//
// The built-in functions and the interpreter's statements are each a table
// of rows that start with a keyword (lower-case ASCII, matched with ASCII
// letters folded). The table is built when compiling: the rows are sorted by
// keyword, so the rows that share a first character stand together, and an
// index by first character gives the few candidates at once. The rows may
// be written in any order; Unambiguous() is for a static_assert that refuses
// a table where two rows could match at the same position.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "expr/keyword_scan.h"
#include "wendro/text.h"

namespace wendro {

template <class Row, std::size_t N>
class KeywordTable {
 public:
  constexpr explicit KeywordTable(const std::array<Row, N>& rows) : rows_(rows) {
    std::sort(rows_.begin(), rows_.end(),
              [](const Row& a, const Row& b) { return a.keyword < b.keyword; });
    for (std::size_t i = 0; i < N; ++i) {
      if (rows_[i].keyword.empty() || rows_[i].keyword[0] >= kIndexed) continue;
      Range& first = by_first_[rows_[i].keyword[0]];
      if (first.begin == first.end) first.begin = i;
      first.end = i + 1;
    }
  }

  // True when every keyword is lower-case ASCII and not empty, and none
  // begins another one (so at most one row matches at a position). Sorted,
  // a keyword that begins others is directly followed by one of them.
  constexpr bool Unambiguous() const {
    for (std::size_t i = 0; i < N; ++i) {
      TextView keyword = rows_[i].keyword;
      if (keyword.empty()) return false;
      for (char16_t c : keyword) {
        if (c >= kIndexed || (c >= u'A' && c <= u'Z')) return false;
      }
      if (i + 1 < N && rows_[i + 1].keyword.starts_with(keyword)) return false;
    }
    return true;
  }

  // The row whose keyword stands at the 1-based position, or nullptr.
  const Row* At(TextView text, int32_t pos) const {
    char16_t first = AsciiLower(text[static_cast<std::size_t>(pos - 1)]);
    if (first >= kIndexed) return nullptr;
    Range candidates = by_first_[first];
    for (std::size_t i = candidates.begin; i < candidates.end; ++i) {
      if (KeywordAt(text, pos, rows_[i].keyword)) return &rows_[i];
    }
    return nullptr;
  }

 private:
  static constexpr char16_t kIndexed = 128;  // the ASCII characters

  struct Range {
    std::size_t begin = 0, end = 0;  // indexes into rows_
  };

  std::array<Row, N> rows_;
  std::array<Range, kIndexed> by_first_{};
};

}  // namespace wendro
