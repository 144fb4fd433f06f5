#pragma once
// The switching times of one day (or one night) computed from the site's
// sunset and sunrise and the day program in force.
#include <cstdint>
#include <ctime>
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

// Status of a day whose night interval does not lie between switch-on and
// switch-off (Windows-1252, as the record texts and exports).
inline constexpr const char* kIncoherenceAnsi = "Incoh\xE9rence";

struct DaySchedule {
  std::time_t day = 0; // local midnight at the start of the day
  std::time_t switchOn = 0;
  std::time_t nightStart = 0;
  std::time_t nightEnd = 0;
  std::time_t switchOff = 0; // on the following morning
  std::string programName;   // Windows-1252
  std::string status;        // empty or kIncoherenceAnsi

  bool IsCoherent() const { return status.empty(); }

  // Day `dayIndex` of a range whose first local day contains `start`.
  // `specialOfDay[dayIndex]` is 0 or the special program 1..8 in force;
  // `monthCycle[12]` the device cycle 0..3 of each month. The morning's
  // switch-off follows the day's own program. A night start of 0 is stored
  // back as 1440 in the program.
  void ComputeDay(ConfigRecord& rec, std::time_t start, int dayIndex, const int32_t* specialOfDay,
                  const int32_t* monthCycle);

  // The same night as the simulation sees it: the switch-off follows the
  // program of the following morning (special program k + 1 after special
  // program 1..7), and the night interval is kept on the standard-time
  // clock of the evening.
  void ComputeNight(ConfigRecord& rec, std::time_t start, int dayIndex, const int32_t* specialOfDay,
                    const int32_t* monthCycle);
};

// Night start of a program in minutes after midnight, 0 standing for 1440.
inline int EffectiveNightStart(const DayProgram& p) {
  return p.nightStart == 0 ? 1440 : p.nightStart;
}

} // namespace qel
