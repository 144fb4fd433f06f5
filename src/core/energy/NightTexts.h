#pragma once
// The texts of one simulated night, as the result grid and the export file
// show them (Windows-1252, like the record's names).
#include <array>
#include <string>

#include "schedule/DaySchedule.h"

namespace qel {

struct NightTexts {
  std::string from;       // "Du 30/10 au "
  std::string to;         // "31/10/05": the calendar day after the night's day
  std::string switchOn;   // "%H:%M"
  std::string nightStart; // "%H:%M"
  std::string nightEnd;   // "%H:%M"
  std::string switchOff;  // "%H:%M"
  std::string program;
  std::string status;

  static NightTexts Of(const DaySchedule& night);
};

} // namespace qel
