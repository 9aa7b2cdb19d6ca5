// The date side of format by pattern. The pattern is read left to right; each
// run of one placeholder letter is a token, everything else is copied.
#include "core/format.h"

#include <string>

#include "core/number_text.h"

namespace wendro {
namespace {

Text TwoDigits(int value) {
  Text t = FormatInteger(value);
  if (t.size() < 2) t.insert(t.begin(), u'0');
  return t;
}

std::size_t RunLength(TextView pattern, std::size_t i) {
  char16_t c = AsciiLower(pattern[i]);
  std::size_t n = 1;
  while (i + n < pattern.size() && AsciiLower(pattern[i + n]) == c) ++n;
  return n;
}

bool StartsWithNoCase(TextView text, std::size_t i, TextView word) {
  return text.size() - i >= word.size() && EqualsAsciiNoCase(text.substr(i, word.size()), word);
}

}  // namespace

Text FormatDate(Date date, TextView pattern, const Locale& locale) {
  DateParts p = ToParts(date);
  Text out;
  bool after_hour = false;
  bool twelve_hour = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) twelve_hour |= StartsWithNoCase(pattern, i, u"AM/PM");
  for (std::size_t i = 0; i < pattern.size();) {
    if (StartsWithNoCase(pattern, i, u"AM/PM")) {
      out += p.hour < 12 ? locale.AmDesignator() : locale.PmDesignator();
      i += 5;
      continue;
    }
    char16_t c = AsciiLower(pattern[i]);
    std::size_t n = RunLength(pattern, i);
    switch (c) {
      case u'd':
        out += n >= 2 ? TwoDigits(p.day) : FormatInteger(p.day);
        break;
      case u'm':
        if (after_hour) {
          out += n >= 2 ? TwoDigits(p.minute) : FormatInteger(p.minute);
        } else {
          out += n >= 2 ? TwoDigits(p.month) : FormatInteger(p.month);
        }
        break;
      case u'y':
        out += n >= 3 ? FormatInteger(p.year) : TwoDigits(p.year % 100);
        break;
      case u'h': {
        int hour = twelve_hour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
        out += n >= 2 ? TwoDigits(hour) : FormatInteger(hour);
        break;
      }
      case u'n':
        out += n >= 2 ? TwoDigits(p.minute) : FormatInteger(p.minute);
        break;
      case u's':
        out += n >= 2 ? TwoDigits(p.second) : FormatInteger(p.second);
        break;
      case u'/':
        out += locale.DateSeparator();
        n = 1;
        break;
      case u':':
        out += locale.TimeSeparator();
        n = 1;
        break;
      default:
        out.push_back(pattern[i]);
        n = 1;
        break;
    }
    if (c == u'h') after_hour = true;
    else if (c == u'm' || c == u'd' || c == u'y') after_hour = false;
    i += n;
  }
  return out;
}

}  // namespace wendro
