// Locale: the user's conventions for numbers, dates and letter case.
//
// Backed by ICU. A Locale is immutable once made and may be shared between
// threads. Everything the object model took from the "user's locale" comes
// from here: the decimal and group separators, the date and time separators,
// upper and lower case, month and day names, and the single-byte code page
// used by the keystroke filters and the INI files (Windows-1252 unless the
// locale's language uses another one).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wendro/text.h"

namespace wendro {

class Locale {
 public:
  // A locale by ICU name ("en_US", "de_DE"); nothing when ICU knows no such
  // locale.
  static std::shared_ptr<const Locale> FromName(const std::string& name);
  // The locale of the environment (LC_ALL, LC_NUMERIC, LANG), else en_US.
  static std::shared_ptr<const Locale> FromEnvironment();
  // en_US, made once and shared.
  static std::shared_ptr<const Locale> Default();

  ~Locale();
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

  const std::string& Name() const { return name_; }
  char16_t DecimalSeparator() const { return decimal_; }
  char16_t GroupSeparator() const { return group_; }
  const Text& DateSeparator() const { return date_separator_; }
  const Text& TimeSeparator() const { return time_separator_; }
  // The short date pattern in the object model's letters, such as
  // "m/d/yyyy" or "dd.mm.yyyy"; used by the general date form.
  const Text& ShortDatePattern() const { return short_date_pattern_; }

  Text ToUpper(TextView text) const;
  Text ToLower(TextView text) const;
  // The text as one word in title case: its first cased letter in title
  // case, the rest in lower case ("ijssel" gives "IJssel" in Dutch).
  Text ToTitleWord(TextView text) const;

  // Month names for month 1..12, full and abbreviated.
  Text MonthName(int month, bool abbreviated) const;
  // Day names for weekday 1 (Sunday) .. 7, full and abbreviated.
  Text DayName(int weekday, bool abbreviated) const;
  // The long date pattern in the object model's letters
  // ("dddd, mmmm d, yyyy" for en_US).
  const Text& LongDatePattern() const { return long_date_pattern_; }
  // The long time pattern ("h:nn:ss AM/PM" for en_US, "hh:nn:ss" for de_DE).
  const Text& LongTimePattern() const { return long_time_pattern_; }
  // "AM" / "PM" designators.
  const Text& AmDesignator() const { return am_; }
  const Text& PmDesignator() const { return pm_; }

  // Name of the single-byte code page ("windows-1252").
  const std::string& CodePageName() const { return code_page_; }
  // Text to the code page. When a character has no byte there, returns
  // nothing and, when asked, lists the positions (0-based code units) of the
  // characters that could not be represented.
  std::optional<std::string> ToCodePage(TextView text,
                                        std::vector<std::size_t>* unrepresentable = nullptr) const;
  // Code page bytes to text; a byte without a character gives nothing.
  std::optional<Text> FromCodePage(std::string_view bytes) const;

 private:
  Locale() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string name_;
  char16_t decimal_ = u'.';
  char16_t group_ = u',';
  Text date_separator_ = u"/";
  Text time_separator_ = u":";
  Text short_date_pattern_ = u"m/d/yyyy";
  Text long_date_pattern_ = u"dddd, mmmm d, yyyy";
  Text long_time_pattern_ = u"h:nn:ss AM/PM";
  Text am_ = u"AM";
  Text pm_ = u"PM";
  std::string code_page_ = "windows-1252";
};

// True when the whole text, spaces (U+0020) at both ends ignored, reads as a
// number with the locale's separators: an optional sign, ASCII digits with
// group separators only between two digits of the integer part, at most one
// decimal separator, at least one digit, and an optional exponent (E or e, an
// optional sign, at least one digit). Nothing else is accepted.
bool IsNumericText(TextView text, const Locale& locale);

// The value of a text that IsNumericText accepts; nothing for any other.
std::optional<double> ParseNumericText(TextView text, const Locale& locale);

}  // namespace wendro
