// The currency form is read from ICU's currency pattern for the locale and
// rewritten in the pattern language, once per locale.
#include "core/format_named.h"

#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <map>
#include <memory>
#include <mutex>

namespace wendro {
namespace {

// The length is passed because ICU's buffer need not end in a NUL.
Text FromIcu(const icu::UnicodeString& s) {
  return Text(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

// Quotes keep the text from being read as placeholders, such as a d in a currency symbol.
void AppendQuoted(Text& out, TextView literal) {
  if (literal.empty()) return;
  out.push_back(u'"');
  out += literal;
  out.push_back(u'"');
}

// ICU's pattern letters that mean the same in ours pass through; the
// currency sign becomes the symbol and everything else a literal.
Text FromIcuPattern(const Text& icu, const Text& symbol) {
  Text out;
  for (std::size_t i = 0; i < icu.size(); ++i) {
    char16_t c = icu[i];
    if (c == u'#' || c == u'0' || c == u',' || c == u'.' || c == u';') {
      out.push_back(c);
    } else if (c == u'\u00a4') {
      while (i + 1 < icu.size() && icu[i + 1] == u'\u00a4') ++i;
      // A run of currency signs is one mark in ICU, which selects the form of the currency, so the
      // symbol is written once for the whole run.
      AppendQuoted(out, symbol);
    } else if (c == u'\'') {
      std::size_t close = icu.find(u'\'', i + 1);
      // An unclosed quote runs to the end of the pattern. Two quotes in a row stand for one
      // apostrophe, which is why an empty span gives "'".
      if (close == Text::npos) close = icu.size();
      AppendQuoted(out,
                   close == i + 1 ? TextView(u"'") : TextView(icu).substr(i + 1, close - i - 1));
      // Left on the closing quote; the loop's own step moves past it.
      i = close;
    } else {
      AppendQuoted(out, TextView(&icu[i], 1));
    }
  }
  return out;
}

Text ReadCurrencyPattern(const std::string& locale_name) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale(locale_name.c_str());
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createCurrencyInstance(locale, status));
  auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
  // Also covers a formatter that is not a DecimalFormat and so has no pattern to read; the plain
  // grouped form then stands in, without a symbol.
  if (U_FAILURE(status) || !decimal) return u"#,##0.00";
  icu::UnicodeString pattern;
  decimal->toPattern(pattern);
  Text symbol = FromIcu(
      decimal->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
  return FromIcuPattern(FromIcu(pattern), symbol);
}

struct Entry {
  const char16_t* name;
  NamedFormat::Kind kind;
  const char16_t* pattern;  // null: the locale's
};

// The three sections of Yes/No and its like are positive, negative and zero. A true boolean is
// formatted as -1, so the second section must repeat the first. The two general kinds leave their
// pattern empty because FormatByPattern handles them by kind.
const Entry kNamed[] = {
    {u"General Number", NamedFormat::GeneralNumber, u""},
    {u"Currency", NamedFormat::Pattern, nullptr},
    {u"Fixed", NamedFormat::Pattern, u"0.00"},
    {u"Standard", NamedFormat::Pattern, u"#,##0.00"},
    {u"Percent", NamedFormat::Pattern, u"0.00%"},
    {u"Scientific", NamedFormat::Pattern, u"0.00E+00"},
    {u"Yes/No", NamedFormat::Pattern, u"\"Yes\";\"Yes\";\"No\""},
    {u"True/False", NamedFormat::Pattern, u"\"True\";\"True\";\"False\""},
    {u"On/Off", NamedFormat::Pattern, u"\"On\";\"On\";\"Off\""},
    {u"General Date", NamedFormat::GeneralDate, u""},
    {u"Long Date", NamedFormat::Pattern, nullptr},
    {u"Medium Date", NamedFormat::Pattern, u"dd-mmm-yy"},
    {u"Short Date", NamedFormat::Pattern, nullptr},
    {u"Long Time", NamedFormat::Pattern, nullptr},
    {u"Medium Time", NamedFormat::Pattern, u"hh:nn AM/PM"},
    {u"Short Time", NamedFormat::Pattern, u"hh:nn"},
};

// Reached only for entries with a null pattern. A new one needs its own branch here, or it gets
// the long time pattern.
Text LocalePattern(TextView name, const Locale& locale) {
  if (name == u"Currency") return CurrencyPattern(locale);
  if (name == u"Long Date") return locale.LongDatePattern();
  if (name == u"Short Date") return locale.ShortDatePattern();
  return locale.LongTimePattern();
}

}  // namespace

Text CurrencyPattern(const Locale& locale) {
  static std::mutex mutex;
  static std::map<std::string, Text> cache;
  // Held through the lookup, the ICU read and the copy of the result, so that threads asking at
  // once neither disturb the map nor read the same locale twice.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(locale.Name());
  if (it == cache.end())
    it = cache.emplace(locale.Name(), ReadCurrencyPattern(locale.Name())).first;
  return it->second;
}

std::optional<NamedFormat> FindNamedFormat(TextView name, const Locale& locale) {
  for (const Entry& e : kNamed) {
    if (!EqualsAsciiNoCase(name, e.name)) continue;
    // Passes e.name rather than the caller's spelling, because LocalePattern compares exactly:
    // "currency" in lower case would fall through to the long time.
    return NamedFormat{e.kind, e.pattern ? Text(e.pattern) : LocalePattern(e.name, locale)};
  }
  return std::nullopt;
}

}  // namespace wendro
