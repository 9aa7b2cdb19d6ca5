// Dates as serial day numbers counted from 30 December 1899, the fraction
// being the time of day, converted to and from calendar parts.
#include <cmath>

#include "wendro/value.h"

namespace wendro {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

constexpr int64_t kSerialEpochFromUnix = -25569;  // 1899-12-30 in days since 1970-01-01

}  // namespace

Date MakeDate(const DateParts& p) {
  int64_t days = DaysFromCivil(p.year, p.month, p.day) - kSerialEpochFromUnix;
  double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
  // Serial dates before the epoch keep the time as a positive fraction of a
  // negative day number, as the automation date type does.
  double serial = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
  return Date{serial};
}

DateParts ToParts(Date date) {
  double whole = std::trunc(date.serial);
  double fraction = std::fabs(date.serial - whole);
  auto seconds = static_cast<int64_t>(std::llround(fraction * 86400.0));
  auto days = static_cast<int64_t>(whole);
  if (seconds >= 86400) {
    seconds -= 86400;
    days += date.serial >= 0 ? 1 : -1;
  }
  DateParts p;
  CivilFromDays(days + kSerialEpochFromUnix, p.year, p.month, p.day);
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  int64_t unix_days = days + kSerialEpochFromUnix;
  p.weekday = static_cast<int>(((unix_days % 7 + 7 + 4) % 7) + 1);  // 1970-01-01 was a Thursday
  p.day_of_year = static_cast<int>(unix_days - DaysFromCivil(p.year, 1, 1) + 1);
  return p;
}

}  // namespace wendro
