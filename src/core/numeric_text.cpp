// The numeric-text test: does a whole text read as a number in a locale?
//
// The grammar is deliberately narrow (see locale.h): what it accepts can
// always be turned into a double by the C library once the locale's
// separators are normalised, so the test and the conversion share one scan.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "wendro/locale.h"

namespace wendro {
namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Keeps nothing: the test alone needs no copy of the number.
struct NoSpelling {
  void push_back(char) {}
};

// Scans the trimmed text; on success fills `ascii` with the number in the C
// locale's form.
template <class Spelling>
bool Scan(TextView text, const Locale& locale, Spelling& ascii) {
  text = TrimSpaces(text);
  std::size_t i = 0, n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
  std::size_t digits = 0;
  // Integer part, with group separators only between two digits.
  while (i < n) {
    if (IsDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i++]));
      ++digits;
    } else if (text[i] == locale.GroupSeparator() && digits > 0 && i + 1 < n &&
               IsDigit(text[i + 1]) && IsDigit(text[i - 1])) {
      ++i;
    } else {
      break;
    }
  }
  if (i < n && text[i] == locale.DecimalSeparator()) {
    ascii.push_back('.');
    ++i;
    while (i < n && IsDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i++]));
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ascii.push_back('e');
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
      ascii.push_back(static_cast<char>(text[i++]));
    std::size_t exponent_digits = 0;
    while (i < n && IsDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i++]));
      ++exponent_digits;
    }
    if (exponent_digits == 0) return false;
  }
  return i == n;
}

}  // namespace

bool IsNumericText(TextView text, const Locale& locale) {
  // Most texts asked are names: a text that starts with nothing a number
  // may start with (a blank, a sign, a digit, the decimal separator) is
  // none, which is told without the scan.
  if (!text.empty()) {
    const char16_t c = text[0];
    if (c != u' ' && c != u'+' && c != u'-' && !IsDigit(c) && c != locale.DecimalSeparator()) {
      return false;
    }
  }
  NoSpelling ascii;
  return Scan(text, locale, ascii);
}

std::optional<double> ParseNumericText(TextView text, const Locale& locale) {
  std::string ascii;
  if (!Scan(text, locale, ascii)) return std::nullopt;
  // from_chars reads the C form whatever the process's C locale says.
  const char* first = ascii.c_str();
  if (*first == '+') ++first;
  double value = 0;
  auto [end, error] = std::from_chars(first, ascii.c_str() + ascii.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large reads as infinity (the caller's overflow); too small as 0.
    bool negative = ascii[0] == '-';
    std::size_t e = ascii.find('e');
    bool huge = e == std::string::npos || ascii[e + 1] != '-';
    if (!huge) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return value;
}

}  // namespace wendro
