// DecimalDigits: a number as its decimal digits, for formatting by pattern.
//
// Patterns round at a decimal place, half away from zero, and scale by
// powers of ten (percent, thousands); on decimal digits both are exact, so
// no binary rounding error can turn 2.675 into 2.67. Doubles enter with the
// 15 significant digits the general text form shows (7 for singles),
// integers and currency amounts with all their digits.
#pragma once

#include <cstdint>
#include <string>

namespace wendro {

struct DecimalDigits {
  bool negative = false;
  // Significant digits, no leading or trailing zeros; empty for zero.
  std::string digits;
  // The value is 0.digits times ten to the power point.
  int point = 0;

  static DecimalDigits FromInteger(int64_t value);
  static DecimalDigits FromCurrencyTicks(int64_t ticks);
  // A finite double, rounded to the given number of significant digits.
  static DecimalDigits FromDouble(double value, int significant);

  bool IsZero() const { return digits.empty(); }
  // Multiplies by ten to the power given.
  void Shift(int power) {
    if (!IsZero()) point += power;
  }
  // Rounds, half away from zero, to the given number of decimals.
  void RoundToDecimals(int decimals);
  // The digits of the whole part; empty when it is zero.
  std::string WholeDigits() const;
  // The first `count` digits after the decimal point.
  std::string FractionDigits(int count) const;
};

}  // namespace wendro
