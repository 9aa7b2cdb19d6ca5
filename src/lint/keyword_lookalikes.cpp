// Words where a statement could start that the run steps over in silence:
// a keyword misspelt by a letter or two (wirte, endfi, lop), a keyword
// without the space or ";" that belongs to it (write followed by a tab),
// and a "loop" that ends no loop. Only the text that the outline found
// stepped over is looked at, so words inside statements, quoted text and
// comments never count.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "lint/checks.h"

namespace wendro::lint {
namespace {

struct Keyword {
  TextView word;    // lower case
  TextView follow;  // what must come right after it to make a statement
};

constexpr std::array<Keyword, 12> kKeywords = {{
    {u"write", u" "},
    {u"var", u" "},
    {u"set", u" "},
    {u"if", u" "},
    {u"do", u" until "},
    {u"else", u""},
    {u"endif", u""},
    {u"loop", u""},
    {u"db.fld.first", u";"},
    {u"db.fld.next", u";"},
    {u"db.fld.previous", u";"},
    {u"db.fld.last", u";"},
}};

bool IsWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.';
}

bool IsNameChar(char16_t c) {
  return IsWordChar(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

// Edits (insertion, deletion, substitution, swap of two neighbours) that
// turn one lower-case word into the other; anything above `limit` reads as
// limit + 1.
int Distance(TextView a, TextView b, int limit) {
  const std::size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) > static_cast<std::size_t>(limit)) return limit + 1;
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return std::min(d[n][m], limit + 1);
}

// Short keywords allow one edit, longer ones two.
int Allowed(const Keyword& k) {
  return k.word.size() <= 4 ? 1 : 2;
}

Text Quoted(TextView t) {
  return u"`" + Text(t) + u"`";
}

Text Follower(TextView script, std::size_t after) {
  if (after >= script.size()) return u"the end of the template";
  switch (script[after]) {
    case u'\t':
      return u"a tab";
    case u'\n':
    case u'\r':
      return u"a line break";
    case u' ':
      return u"a space";
    default:
      return Quoted(script.substr(after, 1));
  }
}

// The warning for one word, if it deserves one.
std::optional<Text> Judge(TextView script, std::size_t begin, std::size_t end) {
  Text word;
  for (std::size_t i = begin; i < end; ++i) word.push_back(AsciiLower(script[i]));
  if (word.size() < 2) return std::nullopt;
  const TextView written = script.substr(begin, end - begin);
  const Keyword* nearest = nullptr;
  int best = 3;
  for (const Keyword& k : kKeywords) {
    int d = Distance(word, k.word, Allowed(k));
    if (d <= Allowed(k) && d < best) {
      best = d;
      nearest = &k;
    }
  }
  if (!nearest) return std::nullopt;
  if (best > 0) {
    return Quoted(written) +
           u" is not a keyword and the run skips it without a message; did "
           u"you mean " +
           Quoted(nearest->word) + u"?";
  }
  if (nearest->word == u"loop") {
    return Text(
        u"`loop` that ends no `do until` (a loop ends at the first `loop` after its "
        u"condition): the run skips it");
  }
  return Quoted(written) + u" followed by " + Follower(script, end) +
         u" is not a statement and the run skips it; write it as " +
         Quoted(Text(nearest->word) + Text(nearest->follow));
}

}  // namespace

void CheckKeywordLookalikes(const TemplateOutline& outline, TextView script, Warnings& out) {
  for (const Span& span : outline.stepped_over) {
    const auto end = static_cast<std::size_t>(span.end - 1);
    for (auto i = static_cast<std::size_t>(span.begin - 1); i < end; ++i) {
      if (!IsWordChar(script[i]) || (i > 0 && IsNameChar(script[i - 1]))) continue;
      std::size_t j = i;
      while (j < end && IsWordChar(script[j])) ++j;
      while (j > i + 1 && script[j - 1] == u'.') --j;  // a full stop that ends a sentence
      if (auto text = Judge(script, i, j)) {
        out.push_back({static_cast<int32_t>(i) + 1, std::move(*text)});
      }
      i = j;
    }
  }
}

}  // namespace wendro::lint
