// General number formatting: digits come from a scientific conversion, which
// rounds correctly to the asked number of significant digits; the layout
// (plain or exponent form) is chosen from the decimal exponent.
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace wendro {

Text FormatGeneralNumber(double value, int significant, char16_t decimal_separator) {
  if (std::isnan(value)) return u"NaN";
  if (std::isinf(value)) return value < 0 ? u"-Infinity" : u"Infinity";
  if (value == 0) return u"0";

  // to_chars, unlike printf, ignores the process's C locale, so a host that
  // sets a comma locale does not change what is written here.
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               significant - 1);
  // buffer: [-]d.dddde[+-]xx
  std::string s(buffer, written.ptr);
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  std::size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') digits.push_back(s[i]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  Text out;
  if (negative) out.push_back(u'-');
  auto append_digits = [&out](const std::string& d) {
    for (char c : d) out.push_back(static_cast<char16_t>(c));
  };
  bool plain = exponent >= -5 && exponent < significant;
  if (plain) {
    if (exponent < 0) {
      out += u"0";
      out.push_back(decimal_separator);
      out.append(static_cast<std::size_t>(-exponent - 1), u'0');
      append_digits(digits);
    } else {
      auto int_len = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= int_len) {
        append_digits(digits);
        out.append(int_len - digits.size(), u'0');
      } else {
        append_digits(digits.substr(0, int_len));
        out.push_back(decimal_separator);
        append_digits(digits.substr(int_len));
      }
    }
    return out;
  }
  append_digits(digits.substr(0, 1));
  if (digits.size() > 1) {
    out.push_back(decimal_separator);
    append_digits(digits.substr(1));
  }
  out += exponent < 0 ? u"E-" : u"E+";
  int magnitude = std::abs(exponent);
  if (magnitude < 10) out.push_back(u'0');
  append_digits(std::to_string(magnitude));
  return out;
}

void AppendInteger(Text& out, int64_t value) {
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // 24 characters hold every 64-bit integer
  out.append(digits, end);
}

Text FormatInteger(int64_t value) {
  Text out;
  AppendInteger(out, value);
  return out;
}

Text FormatCurrencyTicks(int64_t ticks, char16_t decimal_separator) {
  bool negative = ticks < 0;
  // Work on the unsigned magnitude so that the smallest amount does not
  // overflow when negated.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  std::string whole = std::to_string(magnitude / 10000);
  std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  Text out;
  if (negative) out.push_back(u'-');
  out.append(whole.begin(), whole.end());
  if (!fraction.empty()) {
    out.push_back(decimal_separator);
    out.append(fraction.begin(), fraction.end());
  }
  return out;
}

}  // namespace wendro
