#pragma once
// The date range offered by the simulation page: both pickers span
// 1 January 2000 to 31 December 2036, the first starts on today and the
// second on the same day a year later.
#include "schedule/DateText.h"

namespace qel {

inline constexpr CalendarDate kSimulationFirstDate{2000, 1, 1};
inline constexpr CalendarDate kSimulationLastDate{2036, 12, 31};

struct SimulationDateRange {
  CalendarDate start;
  CalendarDate end;
};

// Today brought into the pickers' span.
CalendarDate ClampSimulationDate(const CalendarDate& date);

// The pickers' first values for `today`: today, and the same day and month
// one year later (29 February becomes 1 March, as the calendar rolls it
// over), or today again when that year lies beyond the span.
SimulationDateRange DefaultSimulationRange(const CalendarDate& today);

} // namespace qel
