/*
 * Builds the bar for one night of a day program. It computes that night's switching times through
 * DaySchedule on a copy of the record, then turns each time into minutes after local noon. It then
 * lays five ordered pieces (off, lit, reduced, lit, off) over 0..1440, drops the empty ones and
 * merges neighbours of equal level.
 */
#include "schedule/ProgramDayBar.h"

#include <algorithm>
#include <memory>

#include "schedule/LocalTime.h"

namespace qel {

ProgramDayBar BuildProgramDayBar(const ConfigRecord& rec, const DayProgram& program,
                                 std::time_t day) {
  ProgramDayBar bar;
  // A scratch copy of the record with the program as special program 1 for
  // that one day: the switching times come from the one computation.
  auto scratch = std::make_unique<ConfigRecord>(rec);
  // The copy keeps the caller's record unchanged, and the one-entry special array names program 1
  // for the day.
  scratch->specialPrograms[0] = program;
  const int32_t special[1] = {1};
  int32_t months[12] = {};
  bar.schedule.ComputeDay(*scratch, LocalMidnight(day), 0, special, months);

  const LocalDate d = LocalDateOf(bar.schedule.day);
  const std::time_t noon = MakeLocalTime(d.year, d.month, d.day, 12);
  // Minutes after noon, clamped: a switch-on at 18h30 gives 390, anything before noon gives 0, and
  // anything after the next noon gives 1440.
  const auto at = [noon](std::time_t t) {
    return static_cast<int>(std::clamp<std::time_t>((t - noon) / 60, 0, 1440));
  };
  const int on = at(bar.schedule.switchOn);
  // Each bound is clamped against the ones before it so the pieces never overlap: off is at least
  // on, and the reduced interval lies inside on..off.
  const int off = std::max(on, at(bar.schedule.switchOff));
  const int reducedFrom = std::clamp(at(bar.schedule.nightStart), on, off);
  const int reducedTo = std::clamp(at(bar.schedule.nightEnd), reducedFrom, off);
  const BarSegment parts[] = {{0, on, LightLevel::Off},
                              {on, reducedFrom, LightLevel::Lit},
                              {reducedFrom, reducedTo, LightLevel::Reduced},
                              {reducedTo, off, LightLevel::Lit},
                              {off, 1440, LightLevel::Off}};
  for (const BarSegment& s : parts) {
    if (s.from >= s.to) continue;
    // A reduced interval of zero length leaves two Lit pieces side by side; they are merged into
    // one.
    if (!bar.segments.empty() && bar.segments.back().level == s.level)
      bar.segments.back().to = s.to;
    else
      bar.segments.push_back(s);
  }
  return bar;
}

} // namespace qel
