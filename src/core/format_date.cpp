/*
 * Writes a date by walking one parsed pattern section from left to right. DateWriter splits the
 * date into parts once and looks through the whole section for an AM/PM marker first, since an
 * hour before the marker must already be in twelve-hour form. Next handles one token per call and
 * returns its length, by which Write steps on. Between tokens only one flag is carried, whether
 * the last placeholder was an hour. Long runs of d start a second writer on the locale's own date
 * pattern.
 */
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
  // A literal of the same letter ends the run. The caller has already dealt with a literal at i
  // itself.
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
  // Steps back from the date's weekday to that of 1 January; the + 7 keeps the dividend from going
  // negative. Wednesday 10 January 2024 has weekday 4 and day 10: (4 - 1 - 2 + 7) % 7 = 1, a
  // Monday, and then (9 + 1) / 7 + 1 = week 2.
  int weekday_of_first = (p.weekday - 1 - (p.day_of_year - 1) % 7 + 7) % 7;  // 0 Sunday
  return (p.day_of_year - 1 + weekday_of_first) / 7 + 1;
}

// The nested writer has state of its own, so the outer pattern's hour flag and AM/PM marker do not
// reach it. A short date pattern that held ddddd itself would recurse without end.
Text LocalePattern(Date date, const Text& pattern, const Locale& locale) {
  return FormatDateSection(date, ReadSections(pattern)[0], locale);
}

class DateWriter {
 public:
  DateWriter(Date date, const PatternSection& s, const Locale& locale)
      : date_(date), p_(ToParts(date)), s_(s), locale_(locale), twelve_hour_(HasDayPeriod(s)) {}

  Text Write() {
    for (std::size_t i = 0; i < s_.size();) i += Next(i);
    // Moves the text out, so a writer serves for one call.
    return std::move(out_);
  }

 private:
  // Writes what starts at i and returns how many pattern characters it took.
  std::size_t Next(std::size_t i) {
    if (s_[i].literal) {
      out_.push_back(s_[i].c);
      return 1;
    }
    // Comes before the placeholder letters; otherwise the m's of am/pm would be read as months and
    // its slash as the date separator.
    if (std::size_t period = DayPeriodLength(s_, i)) {
      out_ += DayPeriod(s_, i, period, p_.hour, locale_);
      return period;
    }
    char16_t c = AsciiLower(s_[i].c);
    std::size_t n = RunLength(s_, i);
    // Returns without touching after_hour_, so in h:mm the colon leaves it set and mm gives the
    // minutes. Literals and AM/PM markers leave it alone too.
    if (TextView(u"dwmqyhns").find(c) == TextView::npos) {
      WriteOther(s_[i].c);
      return 1;
    }
    if (c == u'q') {
      // May gives 4 / 3 + 1 = 2. Only one letter is taken, so qq writes the quarter twice.
      out_ += FormatInteger((p_.month - 1) / 3 + 1);
      n = 1;
    } else {
      WritePlaceholder(c, n);
    }
    // Cleared by every other placeholder: in h:m m the first m is the minute and the second the
    // month.
    after_hour_ = c == u'h';
    return n;
  }

  void WritePlaceholder(char16_t c, std::size_t n) {
    switch (c) {
      case u'd':
        WriteDay(n);
        break;
      case u'w':
        out_ += FormatInteger(n == 1 ? p_.weekday : WeekOfYear(p_));
        break;
      case u'm':
        if (n <= 2)
          out_ += Number(after_hour_ ? p_.minute : p_.month, n);
        else
          out_ += locale_.MonthName(p_.month, n == 3);
        break;
      case u'y':
        if (n == 1)
          out_ += FormatInteger(p_.day_of_year);
        else if (n == 2)
          out_ += TwoDigits(p_.year % 100);
        else
          out_ += FormatInteger(p_.year);
        break;
      case u'h':
        // With a marker, hours 0 and 12 both show as 12, and 13 as 1.
        out_ += Number(twelve_hour_ ? (p_.hour % 12 == 0 ? 12 : p_.hour % 12) : p_.hour, n);
        break;
      case u'n':
        out_ += Number(p_.minute, n);
        break;
      default:
        out_ += Number(p_.second, n);
        break;
    }
  }

  void WriteDay(std::size_t n) {
    if (n <= 2) {
      out_ += Number(p_.day, n);
    } else if (n <= 4) {
      out_ += locale_.DayName(p_.weekday, n == 3);
    } else {
      out_ += LocalePattern(date_, n == 5 ? locale_.ShortDatePattern() : locale_.LongDatePattern(),
                            locale_);
    }
  }

  void WriteOther(char16_t c) {
    if (c == u'/') {
      out_ += locale_.DateSeparator();
    } else if (c == u':') {
      out_ += locale_.TimeSeparator();
    } else {
      out_.push_back(c);
    }
  }

  Date date_;
  DateParts p_;
  // Held by reference, so the section must outlive the writer.
  const PatternSection& s_;
  const Locale& locale_;
  bool twelve_hour_;
  bool after_hour_ = false;  // the last placeholder was h or hh
  Text out_;
};

}  // namespace

Text FormatDateSection(Date date, const PatternSection& section, const Locale& locale) {
  return DateWriter(date, section, locale).Write();
}

Text FormatDate(Date date, TextView pattern, const Locale& locale) {
  return FormatDateSection(date, ReadSections(pattern)[0], locale);
}

}  // namespace wendro
