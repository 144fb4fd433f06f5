/*
 * Turns simulated nights into chart points on an hours scale counted from each night's local
 * midnight. Sun times are recomputed from the record's site, for the night's date and for the next
 * date, and every instant is converted by ClockHoursFrom. BuildSimulationChart samples a long
 * range at a fixed stride and appends the last night whenever the stride skips it.
 */
#include "energy/SimulationChart.h"

#include <algorithm>
#include <cmath>

#include "schedule/LocalTime.h"
#include "schedule/SunTimes.h"

namespace qel {

namespace {

// The sun time of a local date on the standard-time clock of its noon, as
// the switch-on and switch-off are computed.
std::time_t SunInstant(const ConfigRecord& rec, const LocalDate& date, bool sunset) {
  const SunTimes sun =
      ComputeSunTimes(SiteLocation::FromRecord(rec), date.year, date.month, date.day);
  const std::time_t noon = MakeLocalTime(date.year, date.month, date.day, 12);
  const double hours = sunset ? sun.sunset : sun.sunrise;
  // The offset from noon is truncated to whole minutes: a sunset at 18.755 h gives 405 min, and
  // its seconds are dropped.
  const auto minutes = static_cast<int64_t>(std::trunc((hours - 12.0) * 60.0));
  return noon + minutes * 60 + StandardOffset(noon);
}

} // namespace

double ClockHoursFrom(std::time_t day, std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // Each whole calendar day between day and t counts 24 h, plus t's local clock time, so an early
  // morning reads as 24 + its hour whatever the day's length in seconds.
  return 24.0 * CalendarDaysBetween(day, t) + tm.tm_hour + tm.tm_min / 60.0 + tm.tm_sec / 3600.0;
}

std::time_t SunsetOf(const ConfigRecord& rec, std::time_t day) {
  return SunInstant(rec, LocalDateOf(day), true);
}

std::time_t SunriseAfter(const ConfigRecord& rec, std::time_t day) {
  const LocalDate d = LocalDateOf(day);
  // The next date goes through a day number, so month and year ends roll over (31/12 becomes 1/1).
  return SunInstant(rec, CivilFromDays(DaysFromCivil(d.year, d.month, d.day) + 1), false);
}

std::vector<NightChartPoint> BuildSimulationChart(const ConfigRecord& rec,
                                                  const std::vector<DaySchedule>& nights,
                                                  size_t maxPoints) {
  std::vector<NightChartPoint> points;
  if (nights.empty() || maxPoints == 0) return points;
  const size_t n = nights.size();
  size_t stride = 1;
  if (n > maxPoints) {
    // Room for the sampled nights and the last one.
    const size_t slots = maxPoints >= 3 ? maxPoints - 2 : 1;
    // Ceiling of (n - 1) / slots. For n = 100 and maxPoints 10: slots 8, stride 13, samples 0, 13,
    // …, 91, then night 99 is added: 9 points.
    stride = (n - 1 + slots - 1) / slots;
  }
  points.reserve(n / stride + 2);
  const auto add = [&](const DaySchedule& s) {
    NightChartPoint p;
    p.day = s.day;
    p.sunset = ClockHoursFrom(s.day, SunsetOf(rec, s.day));
    p.sunrise = ClockHoursFrom(s.day, SunriseAfter(rec, s.day));
    p.switchOn = ClockHoursFrom(s.day, s.switchOn);
    p.nightStart = ClockHoursFrom(s.day, s.nightStart);
    p.nightEnd = ClockHoursFrom(s.day, s.nightEnd);
    p.switchOff = ClockHoursFrom(s.day, s.switchOff);
    p.coherent = s.IsCoherent();
    points.push_back(p);
  };
  for (size_t i = 0; i < n; i += stride)
    add(nights[i]);
  // The last night is added only when the stride did not land on it.
  if ((n - 1) % stride != 0) add(nights.back());
  return points;
}

} // namespace qel
