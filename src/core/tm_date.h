// Dates from the C library's broken-down time.
//
// localtime_r and gmtime_r fill a std::tm with years counted from 1900 and
// months from 0; every place that reads the system clock turns one into the
// serial date of the object model the same way, here.
#pragma once

#include <ctime>

#include "wendro/value.h"

namespace wendro {

inline Date DateFromTm(const std::tm& time) {
  DateParts parts;
  parts.year = time.tm_year + 1900;
  parts.month = time.tm_mon + 1;
  parts.day = time.tm_mday;
  parts.hour = time.tm_hour;
  parts.minute = time.tm_min;
  parts.second = time.tm_sec;
  return MakeDate(parts);
}

}  // namespace wendro
