#pragma once
// The year calendars of the two operating-period pages, the program buttons
// of the cycle, period and contactor pages, and the year selector.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

// Program number (0 = none) of each [month 0..11][day 0..30] of a year.
using DayTable = std::array<std::array<int, 31>, 12>;

// Special programs of the device calendar of `year`: active periods in
// record order, one-off ones only in their own year.
DayTable DeviceDayTable(const ConfigRecord& rec, int year);
// Colour of a day of the device calendar; nothing for days that do not
// exist (30 February).
std::optional<uint32_t> DeviceDayColour(const ConfigRecord& rec, const DayTable& table, int year,
                                        int month, int day);

// Contactor programs of the contactor calendar of `year`: every day of each
// active range, a yearly range also outside its own year (so one crossing
// the new year marks the end of December and the start of January).
DayTable ContactorDayTable(const ConfigRecord& rec, int year);
// Colour of a day of the contactor calendar: its contactor program's, or
// nothing when no range covers it or the day does not exist.
std::optional<uint32_t> ContactorDayColour(const ConfigRecord& rec, const DayTable& table, int year,
                                           int month, int day);

bool SpecialProgramInUse(const ConfigRecord& rec, int program);   // 1..8
bool ContactorProgramInUse(const ConfigRecord& rec, int program); // 1..8

struct ProgramButton {
  std::string label; // UTF-8
  uint32_t colour = 0;
  bool enabled = true;
};

// Button k of the cycle page: 0..7 the main (even) and week-end (odd)
// program of cycle k / 2, 16..23 special program k - 15.
std::optional<ProgramButton> DeviceProgramButton(const ConfigRecord& rec, int k);
DayProgram* DeviceProgramOfButton(ConfigRecord& rec, int k);
// Button of contactor program 1..8: enabled and coloured only when in use.
ProgramButton ContactorProgramButton(const ConfigRecord& rec, int program);

class YearSelector {
public:
  static constexpr int kFirstYear = 2000;
  static constexpr int kLastYear = 2036;
  explicit YearSelector(int year = kFirstYear) { Set(year); }
  void Set(int year);
  void Step(int step) { Set(year_ + step); }
  int Year() const { return year_; }

private:
  int year_ = kFirstYear;
};

} // namespace qel
