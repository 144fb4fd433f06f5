/*
 * Clamps dates into the simulation span and derives the pickers' first range from today.
 */
#include "energy/SimulationDates.h"

#include <tuple>

#include "schedule/LocalTime.h"

namespace qel {

namespace {
bool Before(const CalendarDate& a, const CalendarDate& b) {
  // Compares year, then month, then day.
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}
} // namespace

CalendarDate ClampSimulationDate(const CalendarDate& date) {
  if (Before(date, kSimulationFirstDate)) return kSimulationFirstDate;
  if (Before(kSimulationLastDate, date)) return kSimulationLastDate;
  return date;
}

SimulationDateRange DefaultSimulationRange(const CalendarDate& today) {
  const CalendarDate start = ClampSimulationDate(today);
  // A start in the span's last year has no year after it in the span, so the range is that single
  // day.
  if (start.year + 1 > kSimulationLastDate.year) return {start, start};
  CalendarDate end{start.year + 1, start.month, start.day};
  // Only 29 February can overflow here; it becomes 1 March.
  if (end.day > DaysInMonth(end.year, end.month)) end = {end.year, end.month + 1, 1};
  return {start, end};
}

} // namespace qel
