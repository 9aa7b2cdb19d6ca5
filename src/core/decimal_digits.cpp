/*
 * Turns integers, currency ticks and doubles into a digit string with a separate point position,
 * then rounds it and reads off the whole and fraction parts. 12.5 is held as "125" with point 2.
 * Zero is the empty string with point 0, a form that rounding restores when no digit is left.
 * Rounding changes the object, so it has to come before the two readers, which only cut the digits
 * or pad them with zeros.
 */
#include "core/decimal_digits.h"

#include <cstdio>
#include <cstdlib>

namespace wendro {
namespace {

// Builds from an unsigned magnitude and the power of ten of its last digit.
DecimalDigits FromMagnitude(bool negative, uint64_t magnitude, int exponent) {
  DecimalDigits d;
  if (magnitude == 0) return d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  // Taken before the trailing zeros go, since it counts them: 12500 ticks give 5 - 4 = 1, then
  // "125", which is 1.25.
  d.point = static_cast<int>(d.digits.size()) + exponent;
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Negated as unsigned, because the smallest int64_t has no positive counterpart.
uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

}  // namespace

DecimalDigits DecimalDigits::FromInteger(int64_t value) {
  return FromMagnitude(value < 0, Magnitude(value), 0);
}

DecimalDigits DecimalDigits::FromCurrencyTicks(int64_t ticks) {
  return FromMagnitude(ticks < 0, Magnitude(ticks), -4);
}

DecimalDigits DecimalDigits::FromDouble(double value, int significant) {
  DecimalDigits d;
  if (value == 0) return d;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
  // buffer: [-]d.ddde[+-]xx
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  // The plus one moves from d.ddd to 0.dddd: 250 is printed as 2.50...e+02 and becomes "25" with
  // point 3.
  d.point = std::atoi(p + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

void DecimalDigits::RoundToDecimals(int decimals) {
  // The number of digits that survive: 2.675 to two decimals keeps 3 of "2675", and the 5 after
  // them makes 268.
  int keep = point + decimals;
  if (keep >= static_cast<int>(digits.size())) return;
  if (keep < 0) {
    digits.clear();
  } else {
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      // Only nines were kept, or nothing: 9.99 to one decimal becomes "100" with point 2, and 0.6
      // to none becomes "1" with point 1.
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++point;
      } else {
        ++digits[i - 1];
      }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  }
  if (digits.empty()) point = 0;
}

std::string DecimalDigits::WholeDigits() const {
  if (point <= 0) return std::string();
  auto whole = static_cast<std::size_t>(point);
  std::string out = digits.substr(0, whole);
  out.append(whole - out.size(), '0');
  return out;
}

std::string DecimalDigits::FractionDigits(int count) const {
  std::string out;
  for (int i = 0; i < count; ++i) {
    int index = point + i;
    out.push_back(index >= 0 && index < static_cast<int>(digits.size())
                      ? digits[static_cast<std::size_t>(index)]
                      : '0');
  }
  return out;
}

}  // namespace wendro
