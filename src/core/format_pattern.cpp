/*
 * Splits a pattern into sections and looks for placeholders in them. Quotes and backslashes are
 * consumed while splitting, so the literal flag is all that later tells quoted text from pattern
 * letters: a quoted "d" does not make a date section.
 */
#include "core/format_pattern.h"

namespace wendro {

std::vector<PatternSection> ReadSections(TextView pattern) {
  // Starting with one section lets callers index the first even when the pattern is empty.
  std::vector<PatternSection> sections(1);
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (quoted) {
      if (c == u'"') {
        quoted = false;
      } else {
        sections.back().push_back({c, true});
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u'\\') {
      // A backslash that ends the pattern is dropped.
      if (i + 1 < pattern.size()) sections.back().push_back({pattern[++i], true});
    } else if (c == u';' && sections.size() < 4) {
      sections.emplace_back();
    } else {
      sections.back().push_back({c, false});
    }
  }
  return sections;
}

bool HasDigitPlaceholder(const PatternSection& section) {
  for (const PatternChar& p : section) {
    if (!p.literal && (p.c == u'0' || p.c == u'#')) return true;
  }
  return false;
}

bool HasDatePlaceholder(const PatternSection& section) {
  for (std::size_t i = 0; i < section.size(); ++i) {
    if (section[i].literal) continue;
    switch (AsciiLower(section[i].c)) {
      case u'd':
      case u'w':
      case u'm':
      case u'q':
      case u'y':
      case u'h':
      case u'n':
      case u's':
        return true;
      // Only A/P needs the look ahead; in AM/PM the m answers on the next step.
      case u'a':
        // A/P and AM/PM; any other "a" is a plain character.
        if (i + 2 < section.size() && section[i + 1].c == u'/' &&
            AsciiLower(section[i + 2].c) == u'p') {
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace wendro
