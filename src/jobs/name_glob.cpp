// Matching by backtracking over the last `*` only: a later `*` can always
// take over what an earlier one would have matched, so the cost stays
// linear in the pattern times the text.
#include "jobs/name_glob.h"

#include <string>

#include "wendro/text.h"

namespace wendro::jobs {
namespace {

using Points = std::u32string;

// Matches one bracket expression at pattern[at] (just after '['); returns the
// position after its ']' and whether c is in it, or npos when the bracket
// is not closed (it is then an ordinary '[').
std::size_t MatchBracket(const Points& pattern, std::size_t at, char32_t c, bool& matched) {
  bool negate = at < pattern.size() && (pattern[at] == U'!' || pattern[at] == U'^');
  if (negate) ++at;
  bool found = false;
  bool first = true;
  while (at < pattern.size() && (pattern[at] != U']' || first)) {
    first = false;
    char32_t low = pattern[at];
    if (low == U'\\' && at + 1 < pattern.size()) low = pattern[++at];
    char32_t high = low;
    if (at + 2 < pattern.size() && pattern[at + 1] == U'-' && pattern[at + 2] != U']') {
      high = pattern[at + 2];
      at += 2;
    }
    if (c >= low && c <= high) found = true;
    ++at;
  }
  if (at >= pattern.size()) return Points::npos;
  matched = found != negate;
  return at + 1;
}

Points CodePoints(std::string_view utf8) {
  Text units = FromUtf8(utf8);
  Points points;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    points.push_back(c);
  }
  return points;
}

// Whether the one-character element of the pattern at p (a literal, `?`,
// an escaped character or a bracket expression) matches c; moves p past
// the element when it does.
bool MatchOne(const Points& pattern, std::size_t& p, char32_t c) {
  char32_t element = pattern[p];
  if (element == U'[') {
    bool matched = false;
    std::size_t after = MatchBracket(pattern, p + 1, c, matched);
    if (after == Points::npos) matched = c == U'[';  // an unclosed '[' is itself
    if (matched) p = after == Points::npos ? p + 1 : after;
    return matched;
  }
  std::size_t next = p + 1;
  if (element == U'\\' && next < pattern.size()) {
    element = pattern[next++];
  } else if (element == U'?') {
    p = next;
    return true;
  }
  if (element != c) return false;
  p = next;
  return true;
}

}  // namespace

bool GlobMatches(std::string_view pattern_utf8, std::string_view text_utf8) {
  const Points pattern = CodePoints(pattern_utf8);
  const Points text = CodePoints(text_utf8);
  std::size_t p = 0, t = 0;
  std::size_t star = Points::npos, star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      star = ++p;
      star_text = t;
    } else if (p < pattern.size() && MatchOne(pattern, p, text[t])) {
      ++t;
    } else if (star != Points::npos) {
      p = star;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace wendro::jobs
