#pragma once
// The simulated nights as a chart draws them: for each night the sunset of
// its evening, the sunrise of its morning, the lit time and the night
// interval, each in hours on the local clock counted from the midnight that
// starts the night's day (a morning time is 24 + its hour).
#include <cstddef>
#include <ctime>
#include <vector>

#include "config/ConfigRecord.h"
#include "schedule/DaySchedule.h"

namespace qel {

struct NightChartPoint {
  std::time_t day = 0; // local midnight of the evening's day
  double sunset = 0;
  double sunrise = 0;
  double switchOn = 0;
  double nightStart = 0;
  double nightEnd = 0;
  double switchOff = 0;
  bool coherent = true;
};

// Hours of `t` on the local clock, counted from the local midnight `day`:
// 22.5 for 22:30 the same day, 30.25 for 06:15 the next morning.
double ClockHoursFrom(std::time_t day, std::time_t t);

// Sunset of `day` and sunrise of the next day, as the switching times use
// them (before any program offset).
std::time_t SunsetOf(const ConfigRecord& rec, std::time_t day);
std::time_t SunriseAfter(const ConfigRecord& rec, std::time_t day);

// At most `maxPoints` nights (never fewer than two for a longer range): an
// even sample of a long range, the first and last nights always in, in
// night order.
std::vector<NightChartPoint> BuildSimulationChart(const ConfigRecord& rec,
                                                  const std::vector<DaySchedule>& nights,
                                                  size_t maxPoints);

} // namespace qel
