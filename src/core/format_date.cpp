#include "core/format_date.h"

#include "core/format.h"
#include "core/number_text.h"

namespace wendro {
namespace {

Text TwoDigits(int value) {
  Text t = FormatInteger(value);
  if (t.size() < 2) t.insert(t.begin(), u'0');
  return t;
}

Text Number(int value, std::size_t run) {
  return run >= 2 ? TwoDigits(value) : FormatInteger(value);
}

// The length of the run of one placeholder letter starting at i.
std::size_t RunLength(const PatternSection& s, std::size_t i) {
  char16_t c = AsciiLower(s[i].c);
  std::size_t n = 1;
  while (i + n < s.size() && !s[i + n].literal && AsciiLower(s[i + n].c) == c) ++n;
  return n;
}

// The length of an AM/PM or A/P marker at i (letter case ignored), or 0.
std::size_t DayPeriodLength(const PatternSection& s, std::size_t i) {
  auto matches = [&](const char16_t* word) {
    std::size_t n = 0;
    for (; word[n]; ++n) {
      if (i + n >= s.size() || s[i + n].literal || AsciiLower(s[i + n].c) != word[n]) return false;
    }
    return true;
  };
  if (matches(u"am/pm")) return 5;
  if (matches(u"a/p")) return 3;
  return 0;
}

bool HasDayPeriod(const PatternSection& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!s[i].literal && DayPeriodLength(s, i) > 0) return true;
  }
  return false;
}

// AM/PM writes the locale's designators, am/pm them in lower case; A/P and
// a/p write one letter in the case given.
Text DayPeriod(const PatternSection& s, std::size_t i, std::size_t length, int hour,
               const Locale& locale) {
  bool lower = s[i].c == u'a';
  bool pm = hour >= 12;
  if (length == 3) return Text(1, lower ? (pm ? u'p' : u'a') : (pm ? u'P' : u'A'));
  const Text& designator = pm ? locale.PmDesignator() : locale.AmDesignator();
  return lower ? locale.ToLower(designator) : designator;
}

// Week 1 holds 1 January; weeks start on Sunday.
int WeekOfYear(const DateParts& p) {
  int weekday_of_first = (p.weekday - 1 - (p.day_of_year - 1) % 7 + 7) % 7;  // 0 Sunday
  return (p.day_of_year - 1 + weekday_of_first) / 7 + 1;
}

Text LocalePattern(Date date, const Text& pattern, const Locale& locale) {
  return FormatDateSection(date, ReadSections(pattern)[0], locale);
}

}  // namespace

Text FormatDateSection(Date date, const PatternSection& s, const Locale& locale) {
  const DateParts p = ToParts(date);
  const bool twelve_hour = HasDayPeriod(s);
  Text out;
  bool after_hour = false;  // the last placeholder was h or hh
  for (std::size_t i = 0; i < s.size();) {
    if (s[i].literal) {
      out.push_back(s[i++].c);
      continue;
    }
    if (std::size_t period = DayPeriodLength(s, i)) {
      out += DayPeriod(s, i, period, p.hour, locale);
      i += period;
      continue;
    }
    char16_t c = AsciiLower(s[i].c);
    std::size_t n = RunLength(s, i);
    bool hour_token = false;
    switch (c) {
      case u'd':
        if (n <= 2)
          out += Number(p.day, n);
        else if (n <= 4)
          out += locale.DayName(p.weekday, n == 3);
        else
          out += LocalePattern(date, n == 5 ? locale.ShortDatePattern() : locale.LongDatePattern(),
                               locale);
        break;
      case u'w':
        out += FormatInteger(n == 1 ? p.weekday : WeekOfYear(p));
        break;
      case u'm':
        if (n <= 2)
          out += Number(after_hour ? p.minute : p.month, n);
        else
          out += locale.MonthName(p.month, n == 3);
        break;
      case u'q':
        out += FormatInteger((p.month - 1) / 3 + 1);
        n = 1;
        break;
      case u'y':
        if (n == 1)
          out += FormatInteger(p.day_of_year);
        else if (n == 2)
          out += TwoDigits(p.year % 100);
        else
          out += FormatInteger(p.year);
        break;
      case u'h': {
        int hour = twelve_hour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
        out += Number(hour, n);
        hour_token = true;
        break;
      }
      case u'n':
        out += Number(p.minute, n);
        break;
      case u's':
        out += Number(p.second, n);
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
        out.push_back(s[i].c);
        n = 1;
        break;
    }
    if (TextView(u"dwmqyhns").find(c) != TextView::npos) after_hour = hour_token;
    i += n;
  }
  return out;
}

Text FormatDate(Date date, TextView pattern, const Locale& locale) {
  return FormatDateSection(date, ReadSections(pattern)[0], locale);
}

}  // namespace wendro
