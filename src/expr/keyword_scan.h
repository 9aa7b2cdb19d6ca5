// The scanning routines that find keywords and terminators in a text.
//
// Positions are 1-based. Keywords are ASCII and given in lower case; the
// text is compared in place, ASCII letters folded, so no routine copies or
// lower-cases the text it scans. Every routine reads only inside the text:
// a start below 1 counts as 1, and characters past the end never match.
#pragma once

#include <cstdint>

#include "wendro/text.h"

namespace wendro {

// True when the keyword stands at the 1-based position of the text. Inline:
// the interpreter asks it at every position of the script, and most answers
// come from the first character.
inline bool KeywordAt(TextView text, int32_t pos, TextView keyword) {
  if (pos < 1) return false;
  auto at = static_cast<std::size_t>(pos - 1);
  if (at + keyword.size() > text.size()) return false;
  for (std::size_t k = 0; k < keyword.size(); ++k) {
    if (AsciiLower(text[at + k]) != keyword[k]) return false;
  }
  return true;
}

// The first position at or after start where the keyword stands outside
// double-quoted text, or 0. A double quote without a partner hides the rest
// of the text (0). Keywords inside comments are found.
int32_t FindKeyword(int32_t start, TextView text, TextView keyword);

// As FindKeyword, looking only at positions before `limit`.
int32_t FindKeywordBefore(int32_t start, int32_t limit, TextView text, TextView keyword);

}  // namespace wendro
