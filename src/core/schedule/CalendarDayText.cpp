/*
 * Builds the texts shown on the period pages for a day under the pointer. These are the name of
 * the program governing a device or contactor calendar day, and a line joining the weekday and
 * date, that name, and the site's sunrise and sunset. Sun times come from ComputeSunTimes as hours
 * of the day. SunInstantsOf turns them into UT instants, and CalendarDayText prints them on the
 * local clock. The three text functions return an empty string for the dates they reject.
 */
#include "schedule/CalendarDayText.h"

#include <cmath>

#include "resources/Strings.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"
#include "text/Format.h"

namespace qel {

SunInstants SunInstantsOf(const SiteLocation& site, int year, int month, int day) {
  const SunTimes sun = ComputeSunTimes(site, year, month, day);
  // Days since 1970-01-01 times 86400 give midnight UT of the date in epoch seconds.
  const int64_t midnightUt = DaysFromCivil(year, month, day) * 86400;
  const auto at = [midnightUt](double hours) {
    // Hours are cut to whole minutes, not rounded: a sunrise of 5.97 h is 358.2 minutes, kept as
    // 358, which is 05:58 UT.
    return static_cast<std::time_t>(midnightUt +
                                    static_cast<int64_t>(std::trunc(hours * 60.0)) * 60);
  };
  return {at(sun.sunrise), at(sun.sunset)};
}

std::string DeviceDayProgramName(const ConfigRecord& rec, const DayTable& table, int year,
                                 int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
  // The table is indexed from zero by month and day. A value 1..kSpecialProgramCount names a
  // special program and wins over the month's cycle.
  const int special = table[month - 1][day - 1];
  if (special >= 1 && special <= kSpecialProgramCount)
    return DeviceProgramButton(rec, 15 + special)->label;
  // Otherwise the month's cycle picks button 2 × cycle for the main program and the next one for
  // the week-end program. Cycle 2 on a week-end day reads button 5.
  const int cycle = BuildMonthCycles(rec)[month - 1];
  const int weekday = CivilFromDays(DaysFromCivil(year, month, day)).weekday;
  const bool main = rec.deviceCycles[cycle].mainDays[weekday] != 0;
  return DeviceProgramButton(rec, 2 * cycle + (main ? 0 : 1))->label;
}

std::string ContactorDayProgramName(const ConfigRecord& rec, const DayTable& table, int month,
                                    int day) {
  // Only 1..31 is checked, not the month's length, so any of the 31 cells of a month row is read.
  if (month < 1 || month > 12 || day < 1 || day > 31) return {};
  const int program = table[month - 1][day - 1];
  if (program < 1 || program > kContactorProgramCount) return {};
  return ContactorProgramButton(rec, program).label;
}

std::string CalendarDayText(const ConfigRecord& rec, const std::string& programName, int year,
                            int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
  const SunInstants sun = SunInstantsOf(SiteLocation::FromRecord(rec), year, month, day);
  const int weekday = CivilFromDays(DaysFromCivil(year, month, day)).weekday;
  const std::string date =
      StrPrintf("%s %02d/%02d/%04d", LoadString(res::kWeekdayFirst + weekday), day, month, year);
  // An empty name is shown as the resource text for a day without a program.
  const std::string program = programName.empty() ? LoadString(res::kNoProgramOfDay) : programName;
  // The UT instants are printed on the PC's local clock as HH:MM.
  return StrPrintf(LoadString(res::kDayTextFormat), date.c_str(), program.c_str(),
                   FormatLocalTime("%H:%M", sun.sunrise).c_str(),
                   FormatLocalTime("%H:%M", sun.sunset).c_str());
}

} // namespace qel
