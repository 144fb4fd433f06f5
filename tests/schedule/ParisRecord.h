/*
 * Helpers shared by the schedule tests. They build a defaulted record placed at Paris, set the
 * four fields of a day program, and format instants on the local clock for expected strings.
 */
#pragma once
// A new configuration located in Paris (48 deg 51 min N, 2 deg 21 min E).
#include <ctime>
#include <string>

#include "config/ConfigRecord.h"
#include "config/Defaults.h"
#include "schedule/LocalTime.h"
#include "text/Format.h"

namespace qeltest {

inline qel::ConfigRecord ParisRecord() {
  qel::ConfigRecord rec{};
  qel::ResetToDefaults(rec);
  rec.latDeg = 48;
  rec.latMin = 51;
  rec.latSouth = 0;
  rec.lonDeg = 2;
  rec.lonMin = 21;
  rec.lonEast = 1;
  return rec;
}

// The switching offsets are signed minutes; start is in minutes from midnight and duration in
// minutes.
inline void SetProgram(qel::DayProgram& p, int on, int start, int duration, int off) {
  p.onOffset = static_cast<int16_t>(on);
  p.nightStart = static_cast<uint16_t>(start);
  p.nightDuration = static_cast<uint16_t>(duration);
  p.offOffset = static_cast<int16_t>(off);
}

inline std::string Local(std::time_t t, const char* format = "%d/%m/%Y %H:%M") {
  return qel::FormatLocalTime(format, t);
}

} // namespace qeltest
