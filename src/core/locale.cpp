// Locale on ICU: separators and patterns are read from ICU's data once, when
// the locale is made, and kept as plain members so that the hot paths (the
// numeric test, number output) never call into ICU.
#include "wendro/locale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace wendro {

struct Locale::Impl {
  icu::Locale icu;
  UConverter* converter = nullptr;
  std::mutex converter_mutex;  // a UConverter keeps state: one user at a time
  Text months[12], months_short[12], days[7], days_short[7];
  ~Impl() {
    if (converter) ucnv_close(converter);
  }
};

Locale::~Locale() = default;

namespace {

Text FromIcu(const icu::UnicodeString& s) {
  return Text(s.getBuffer(), s.getBuffer() + s.length());
}
icu::UnicodeString ToIcu(TextView t) {
  return icu::UnicodeString(t.data(), static_cast<int32_t>(t.size()));
}

// The single-byte code page that the platform gave each language.
std::string CodePageFor(const std::string& language) {
  static const struct {
    const char* languages;
    const char* page;
  } kPages[] = {
      {" cs pl hu sk sl hr ro sq bs ", "windows-1250"},
      {" ru uk be bg sr mk ", "windows-1251"},
      {" el ", "windows-1253"},
      {" tr az ", "windows-1254"},
      {" he ", "windows-1255"},
      {" ar fa ur ", "windows-1256"},
      {" lt lv et ", "windows-1257"},
      {" vi ", "windows-1258"},
      {" th ", "windows-874"},
  };
  std::string key = " " + language + " ";
  for (const auto& entry : kPages) {
    if (std::string(entry.languages).find(key) != std::string::npos) return entry.page;
  }
  return "windows-1252";
}

// An ICU date or time pattern in the object model's letters: months are m
// (mmm and mmmm for the names), weekdays ddd and dddd, minutes n, hours h,
// and the day period is AM/PM. Years are always written with four digits.
// In a short date or time pattern the first other character is the
// separator, written "/" or ":"; a long date pattern keeps its punctuation
// (separator is then null). Literal letters are quoted, so they are not read
// back as placeholders.
Text ConvertPattern(const icu::UnicodeString& icu_pattern, bool time, Text* separator) {
  Text pattern = FromIcu(icu_pattern);
  Text out;
  auto append_literal = [&out](TextView literal) {
    if (literal.empty()) return;
    out.push_back(u'"');
    out += literal;
    out.push_back(u'"');
  };
  for (std::size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    std::size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    switch (c) {
      case u'M':
      case u'L':
        out.append(std::min<std::size_t>(n, 4), u'm');
        break;
      case u'd':
        out.append(n >= 2 ? 2 : 1, u'd');
        break;
      case u'E':
      case u'c':
        out += n >= 4 ? u"dddd" : u"ddd";
        break;
      case u'y':
        out += u"yyyy";
        break;
      case u'H':
      case u'h':
      case u'k':
      case u'K':
        out.append(n >= 2 ? 2 : 1, u'h');
        break;
      case u'm':
        out += u"nn";
        break;
      case u's':
        out += u"ss";
        break;
      case u'a':
        out += u"AM/PM";
        break;
      case u'\'': {  // quoted literal
        std::size_t close = pattern.find(u'\'', i + 1);
        if (close == Text::npos) close = pattern.size();
        append_literal(TextView(pattern).substr(i + 1, close - i - 1));
        n = close - i + 1;
        break;
      }
      default:
        if (c == u' ' || c == u'\u202f' || c == u'\u00a0' || c == u',') {
          out.append(n, c == u',' ? u',' : u' ');
        } else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'"') {
          // Fields we do not write (eras, zones) are left out.
        } else if (separator) {
          if (separator->empty()) separator->assign(1, c);
          out.append(n, c == (*separator)[0] ? (time ? u':' : u'/') : c);
        } else {
          out.append(n, c);
        }
        break;
    }
    i += n;
  }
  return out;
}

bool IsAvailable(const icu::Locale& wanted) {
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  std::string language = wanted.getLanguage(), country = wanted.getCountry();
  for (int32_t i = 0; i < count; ++i) {
    if (language == available[i].getLanguage() &&
        (country.empty() || country == available[i].getCountry())) {
      return true;
    }
  }
  return false;
}

std::string LocaleNameFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string name(value);
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return "en_US";
    return name;
  }
  return "en_US";
}

}  // namespace

std::shared_ptr<const Locale> Locale::FromName(const std::string& name) {
  icu::Locale icu_locale(name.c_str());
  if (icu_locale.isBogus() || std::string(icu_locale.getLanguage()).empty()) return nullptr;
  // ICU falls back to the root locale for names it does not know, so the
  // name is checked against the locales it has data for.
  if (!IsAvailable(icu_locale)) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(icu_locale, status);
  if (U_FAILURE(status)) return nullptr;

  std::shared_ptr<Locale> locale(new Locale());
  locale->name_ = name;
  locale->impl_ = std::make_unique<Impl>();
  Impl& impl = *locale->impl_;
  impl.icu = icu_locale;

  auto first_unit = [](const icu::UnicodeString& s, char16_t fallback) {
    return s.length() > 0 ? static_cast<char16_t>(s.charAt(0)) : fallback;
  };
  locale->decimal_ =
      first_unit(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol), u'.');
  locale->group_ =
      first_unit(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol), u',');

  icu::UnicodeString pattern;
  auto pattern_of = [&](icu::DateFormat::EStyle date_style, icu::DateFormat::EStyle time_style) {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(date_style, time_style, icu_locale));
    icu::UnicodeString p;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) simple->toPattern(p);
    return p;
  };
  Text date_separator, time_separator;
  locale->short_date_pattern_ = ConvertPattern(
      pattern_of(icu::DateFormat::kShort, icu::DateFormat::kNone), false, &date_separator);
  locale->long_date_pattern_ =
      ConvertPattern(pattern_of(icu::DateFormat::kFull, icu::DateFormat::kNone), false, nullptr);
  locale->long_time_pattern_ = ConvertPattern(
      pattern_of(icu::DateFormat::kNone, icu::DateFormat::kMedium), true, &time_separator);
  if (!date_separator.empty()) locale->date_separator_ = date_separator;
  if (!time_separator.empty()) locale->time_separator_ = time_separator;

  icu::DateFormatSymbols date_symbols(icu_locale, status);
  if (U_SUCCESS(status)) {
    int32_t count = 0;
    const icu::UnicodeString* names = date_symbols.getMonths(count);
    for (int32_t i = 0; i < count && i < 12; ++i) impl.months[i] = FromIcu(names[i]);
    names = date_symbols.getShortMonths(count);
    for (int32_t i = 0; i < count && i < 12; ++i) impl.months_short[i] = FromIcu(names[i]);
    names = date_symbols.getWeekdays(count);  // index 1 is Sunday
    for (int32_t i = 1; i < count && i <= 7; ++i) impl.days[i - 1] = FromIcu(names[i]);
    names = date_symbols.getShortWeekdays(count);
    for (int32_t i = 1; i < count && i <= 7; ++i) impl.days_short[i - 1] = FromIcu(names[i]);
    names = date_symbols.getAmPmStrings(count);
    if (count >= 2) {
      locale->am_ = FromIcu(names[0]);
      locale->pm_ = FromIcu(names[1]);
    }
  }

  locale->code_page_ = CodePageFor(icu_locale.getLanguage());
  status = U_ZERO_ERROR;
  impl.converter = ucnv_open(locale->code_page_.c_str(), &status);
  if (U_FAILURE(status)) return nullptr;
  ucnv_setFromUCallBack(impl.converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  ucnv_setToUCallBack(impl.converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  return locale;
}

std::shared_ptr<const Locale> Locale::FromEnvironment() {
  if (auto locale = FromName(LocaleNameFromEnvironment())) return locale;
  return Default();
}

std::shared_ptr<const Locale> Locale::Default() {
  static const std::shared_ptr<const Locale> en_us = FromName("en_US");
  return en_us;
}

Text Locale::ToUpper(TextView text) const {
  icu::UnicodeString s = ToIcu(text);
  s.toUpper(impl_->icu);
  return FromIcu(s);
}

Text Locale::ToLower(TextView text) const {
  icu::UnicodeString s = ToIcu(text);
  s.toLower(impl_->icu);
  return FromIcu(s);
}

Text Locale::ToTitleWord(TextView text) const {
  icu::UnicodeString s = ToIcu(text);
  s.toTitle(nullptr, impl_->icu, U_TITLECASE_WHOLE_STRING);
  return FromIcu(s);
}

Text Locale::MonthName(int month, bool abbreviated) const {
  if (month < 1 || month > 12) return Text();
  return abbreviated ? impl_->months_short[month - 1] : impl_->months[month - 1];
}

Text Locale::DayName(int weekday, bool abbreviated) const {
  if (weekday < 1 || weekday > 7) return Text();
  return abbreviated ? impl_->days_short[weekday - 1] : impl_->days[weekday - 1];
}

std::optional<std::string> Locale::ToCodePage(TextView text,
                                              std::vector<std::size_t>* unrepresentable) const {
  std::lock_guard<std::mutex> lock(impl_->converter_mutex);
  std::string out;
  bool ok = true;
  // One character at a time, so that every character without a byte is
  // found and named, not only the first.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length =
        (U16_IS_LEAD(text[i]) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) ? 2 : 1;
    char buffer[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(impl_->converter);
    int32_t written = ucnv_fromUChars(impl_->converter, buffer, sizeof buffer, text.data() + i,
                                      static_cast<int32_t>(length), &status);
    if (U_FAILURE(status) || written != 1) {
      ok = false;
      if (unrepresentable)
        unrepresentable->push_back(i);
      else
        break;
    } else {
      out.push_back(buffer[0]);
    }
    i += length;
  }
  if (!ok) return std::nullopt;
  return out;
}

std::optional<Text> Locale::FromCodePage(std::string_view bytes) const {
  std::lock_guard<std::mutex> lock(impl_->converter_mutex);
  Text out(bytes.size() * 2 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetToUnicode(impl_->converter);
  int32_t written = ucnv_toUChars(impl_->converter, out.data(), static_cast<int32_t>(out.size()),
                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(written));
  return out;
}

}  // namespace wendro
