/*
 * Converts between instants and calendar dates in two ways: on the process's local clock through
 * localtime_r and mktime, and by pure arithmetic on days since 1970-01-01. LocalDate carries the
 * year, a 1-based month, the day and a weekday with Sunday as 0. Both paths fill it the same way,
 * so their dates can be compared or fed back into each other.
 */
#include "schedule/LocalTime.h"

namespace qel {

LocalDate LocalDateOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm fields are shifted to a full year, a month of 1..12 and a weekday with Sunday as 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

std::time_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime decide whether summer time applies. Out-of-range fields are normalised, so day
  // 32 of January becomes 1 February.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::time_t LocalMidnight(std::time_t t) {
  const LocalDate d = LocalDateOf(t);
  return MakeLocalTime(d.year, d.month, d.day);
}

int32_t StandardOffset(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  tm.tm_isdst = 0;
  // UTC fields are read back as local standard time, and the gap is the standard offset east of
  // UTC. At 12:00 UTC in a UTC+1 zone, mktime yields 11:00 UTC, so the result is 3600 even in
  // summer.
  return static_cast<int32_t>(t - std::mktime(&tm));
}

int64_t DaysFromCivil(int year, int month, int day) {
  // Howard Hinnant's days_from_civil.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 gives 0 and 1970-01-02 gives 1.
  return era * 146097 + doe - 719468;
}

LocalDate CivilFromDays(int64_t z) {
  // Howard Hinnant's civil_from_days.
  const int64_t weekday = z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6;
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), static_cast<int>(weekday)};
}

int CalendarDaysBetween(std::time_t a, std::time_t b) {
  const LocalDate da = LocalDateOf(a);
  const LocalDate db = LocalDateOf(b);
  // Difference of the local calendar dates, negative when b is earlier; the clock times do not
  // matter.
  return static_cast<int>(DaysFromCivil(db.year, db.month, db.day) -
                          DaysFromCivil(da.year, da.month, da.day));
}

bool IsLeapYear(int year) {
  // 1900 is not a leap year; 2000 is.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An invalid month gives 0, which makes every day fail a day ≤ DaysInMonth check.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace qel
