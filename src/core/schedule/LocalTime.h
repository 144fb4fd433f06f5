#pragma once
// Local calendar arithmetic through the process time zone (TZ). Dates typed
// on the pages are local midnights; hour 24 and beyond roll over to the
// following days as the C library's mktime does.
#include <cstdint>
#include <ctime>

namespace qel {

struct LocalDate {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int weekday = 4; // Sunday = 0
};

LocalDate LocalDateOf(std::time_t t);
// The instant of a local date and time, daylight saving decided by the zone.
// Out-of-range fields roll over (hour 24 is 00:00 of the next day).
std::time_t MakeLocalTime(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0);
// Local 00:00:00 of t's local date.
std::time_t LocalMidnight(std::time_t t);
// The zone's offset from Universal Time without daylight saving at t, in
// seconds: t minus the instant that t's UTC calendar fields give when read
// as local standard time.
int32_t StandardOffset(std::time_t t);
// Calendar days from a's local date to b's (negative when b is earlier).
int CalendarDaysBetween(std::time_t a, std::time_t b);
// Days since 1 January 1970 of a calendar date (proleptic Gregorian).
int64_t DaysFromCivil(int year, int month, int day);
// The calendar date of a day count since 1 January 1970 (weekday included).
LocalDate CivilFromDays(int64_t days);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

} // namespace qel
