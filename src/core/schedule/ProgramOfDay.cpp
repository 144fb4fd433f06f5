/*
 * Works out which program governs each month and each day. Month cycles come from each cycle's
 * month flags, and special days come from the device periods; in both loops a later entry
 * overwrites an earlier one.
 */
#include "schedule/ProgramOfDay.h"

#include "schedule/LocalTime.h"

namespace qel {

std::array<int32_t, 12> BuildMonthCycles(const ConfigRecord& rec) {
  std::array<int32_t, 12> months{};
  for (int c = 0; c < kDeviceCycleCount; ++c)
    for (int m = 0; m < 12; ++m)
      if (rec.deviceCycles[c].months[m] != 0) months[m] = c;
  return months;
}

std::vector<int32_t> BuildSpecialProgramDays(const ConfigRecord& rec, std::time_t start,
                                             std::time_t end, int dayCount) {
  // A negative count gives an empty list, and mark ignores any day outside it.
  std::vector<int32_t> days(dayCount > 0 ? static_cast<size_t>(dayCount) : 0, 0);
  const auto mark = [&](std::time_t when, int32_t program) {
    const int i = CalendarDaysBetween(start, when);
    if (i >= 0 && i < dayCount) days[static_cast<size_t>(i)] = program;
  };
  for (const DevicePeriod& p : rec.devicePeriods) {
    // Periods without an active date are skipped; a one-off period marks its active date only when
    // it falls within start..end.
    if (p.activeDate == 0) continue;
    const std::time_t date = p.activeDate;
    if (p.everyYear == 0) {
      if (start <= date && date <= end) mark(date, p.program);
      continue;
    }
    const LocalDate when = LocalDateOf(date);
    for (int year = LocalDateOf(start).year;; ++year) {
      const int last = DaysInMonth(year, when.month);
      // In a year without that day, the month's last day only decides when the loop stops, and
      // nothing is marked.
      const bool exists = when.day <= last; // 29 February
      const std::time_t occurrence = MakeLocalTime(year, when.month, exists ? when.day : last);
      if (occurrence > end) break;
      if (exists && occurrence >= start) mark(occurrence, p.program);
    }
  }
  return days;
}

} // namespace qel
