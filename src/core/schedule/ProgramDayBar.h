#pragma once
// One night of a day program drawn on a 24-hour scale from noon to noon:
// off, lit, reduced, lit again, off. The times come from the same
// computation as the simulation's, for the site and a chosen date.
#include <ctime>
#include <vector>

#include "config/ConfigRecord.h"
#include "schedule/DaySchedule.h"

namespace qel {

enum class LightLevel { Off, Lit, Reduced };

struct BarSegment {
  int from = 0; // minutes after noon, 0..1440
  int to = 0;
  LightLevel level = LightLevel::Off;
};

struct ProgramDayBar {
  DaySchedule schedule;             // the four switching times of that night
  std::vector<BarSegment> segments; // consecutive, covering 0..1440
};

// The night that starts on `day`'s local date with `program` in force. The
// reduced interval only counts while the lamps are lit; an incoherent
// program keeps its "Incohérence" status in `schedule`.
ProgramDayBar BuildProgramDayBar(const ConfigRecord& rec, const DayProgram& program,
                                 std::time_t day);

} // namespace qel
