#pragma once
// What the period pages say about the day under the pointer: its program
// and the sunrise and sunset at the site.
#include <ctime>
#include <string>

#include "config/ConfigRecord.h"
#include "schedule/PeriodCalendar.h"
#include "schedule/SunTimes.h"

namespace qel {

struct SunInstants {
  std::time_t sunrise = 0;
  std::time_t sunset = 0;
};

// Sunrise and sunset of a calendar date as instants (whole minutes of
// Universal Time, truncated as everywhere else they are shown).
SunInstants SunInstantsOf(const SiteLocation& site, int year, int month, int day);

// Name (UTF-8) of the program governing a day of the device calendar: the
// special program of the date, else the month's cycle main or week-end
// program as the buttons name them. Empty for days that do not exist.
std::string DeviceDayProgramName(const ConfigRecord& rec, const DayTable& table, int year,
                                 int month, int day);
// Name of the contactor program of a day; empty when none applies.
std::string ContactorDayProgramName(const ConfigRecord& rec, const DayTable& table, int month,
                                    int day);

// "mardi 14/07/2026 - Fête - lever du soleil 05:58, coucher 21:56 (heure
// légale)": the sun times on the PC's local clock. Empty for days that do
// not exist.
std::string CalendarDayText(const ConfigRecord& rec, const std::string& programName, int year,
                            int month, int day);

} // namespace qel
