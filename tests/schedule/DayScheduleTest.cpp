/*
 * Checks DaySchedule::ComputeDay against the sun times at the Paris test record. It covers
 * switch-on at sunset and switch-off at the next sunrise on the local clock, and the night
 * interval built from a program's start and duration. It also covers the coherence status, the
 * program picked by weekday, special day or month cycle, and the day index across daylight-saving
 * changes. Each test pins the process time zone with ScopedTz first, because every expected string
 * is formatted on that local clock.
 */
#include <gtest/gtest.h>

#include <array>

#include "ParisRecord.h"
#include "TempDir.h"
#include "schedule/DaySchedule.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"
#include "schedule/SunTimes.h"

namespace qel {
namespace {

using qeltest::Local;
using qeltest::ParisRecord;
using qeltest::SetProgram;

// Month-to-cycle table with every entry 0, so the first cycle, labelled "Cycle 1", governs every
// month. ProgramChoice shows that a 2 for December selects "Cycle 3".
const std::array<int32_t, 12> kCycle0{};

// The schedule of one date, no special program.
DaySchedule DayOf(ConfigRecord& rec, int y, int m, int d, int32_t special = 0) {
  // ComputeDay reads the special-program entry at the day index. Index 0 needs only this one
  // entry, and a 0 there leaves the weekday or week-end program in force.
  const int32_t days[1] = {special};
  DaySchedule s;
  // MakeLocalTime(y, m, d) gives local midnight, passed as the first day with index 0, so the
  // computed day is that date itself.
  s.ComputeDay(rec, MakeLocalTime(y, m, d), 0, days, kCycle0.data());
  return s;
}

TEST(ComputeDay, WinterTimesAgreeWithTheLegalClock) {
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = ParisRecord();
  // 21/12/2026 is a Monday: main program.
  SetProgram(rec.deviceCycles[0].mainProgram, 0, 1380, 300, 0);
  const DaySchedule s = DayOf(rec, 2026, 12, 21);
  EXPECT_EQ(Local(s.day), "21/12/2026 00:00");
  EXPECT_EQ(Local(s.switchOn), "21/12/2026 16:55"); // sunset 15:55 UT
  // Sunrise of the following day, on the legal clock.
  const SunTimes next = ComputeSunTimes(SiteLocation::FromRecord(rec), 2026, 12, 22);
  // Truncated toward noon: a morning time rounds up to the next minute.
  const int minutes = 720 + static_cast<int>((next.sunrise - 12.0) * 60.0) + 60;
  EXPECT_EQ(Local(s.switchOff), StrPrintf("22/12/2026 %02d:%02d", minutes / 60, minutes % 60));
  EXPECT_EQ(Local(s.nightStart), "21/12/2026 23:00");
  // 23:00 plus 300 minutes crosses midnight, so the end falls on 22/12.
  EXPECT_EQ(Local(s.nightEnd), "22/12/2026 04:00");
  EXPECT_EQ(s.status, "");
  EXPECT_EQ(s.programName, "Cycle 1");
}

TEST(ComputeDay, SummerTimesUseTheStandardOffset) {
  // On the legal (summer) clock the switching comes one hour before sunset.
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = ParisRecord();
  // 1020 min = 17:00. Because the date is a Sunday, the week-end program is the one used.
  SetProgram(rec.deviceCycles[0].weekendProgram, 0, 1020, 300, 0); // 21/06/2026: Sunday
  const DaySchedule s = DayOf(rec, 2026, 6, 21);
  // 19:56 UT + 1 h standard offset, not the 2 h of summer time.
  EXPECT_EQ(Local(s.switchOn), "21/06/2026 20:56"); // sunset 19:56 UT = 21:56 CEST
  EXPECT_EQ(Local(s.nightStart), "21/06/2026 17:00");
  EXPECT_EQ(s.status, kIncoherenceAnsi); // night starts before switch-on
  EXPECT_EQ(s.programName, "WE/Cycle 1");
}

TEST(ComputeDay, UniversalTimeZoneGivesTheSunTimes) {
  // In UTC the offset is 0, so switch-on equals the sunset time. Both programs are set so the
  // result does not depend on which one the weekday picks.
  qeltest::ScopedTz tz("UTC");
  ConfigRecord rec = ParisRecord();
  SetProgram(rec.deviceCycles[0].weekendProgram, 0, 1380, 300, 0);
  SetProgram(rec.deviceCycles[0].mainProgram, 0, 1380, 300, 0);
  const DaySchedule s = DayOf(rec, 2026, 6, 21);
  EXPECT_EQ(Local(s.switchOn, "%H:%M"), "19:56");
  const SunTimes next = ComputeSunTimes(SiteLocation::FromRecord(rec), 2026, 6, 22);
  // Same truncation as in the winter test, with no 60-minute offset added.
  const int minutes = 720 + static_cast<int>((next.sunrise - 12.0) * 60.0);
  EXPECT_EQ(Local(s.switchOff, "%d %H:%M"), StrPrintf("22 %02d:%02d", minutes / 60, minutes % 60));
}

TEST(ComputeDay, SignedOffsetsMoveTheSwitching) {
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = ParisRecord();
  SetProgram(rec.deviceCycles[0].mainProgram, 0, 1380, 300, 0);
  const DaySchedule base = DayOf(rec, 2026, 12, 21);
  // The offsets are in minutes and time_t in seconds: -15 moves switch-on 900 s earlier, and +20
  // moves switch-off 1200 s later.
  SetProgram(rec.deviceCycles[0].mainProgram, -15, 1380, 300, 20);
  const DaySchedule moved = DayOf(rec, 2026, 12, 21);
  EXPECT_EQ(moved.switchOn, base.switchOn - 15 * 60);
  EXPECT_EQ(moved.switchOff, base.switchOff + 20 * 60);
}

TEST(ComputeDay, NightStartZeroMeansMidnightAndIsStoredBack) {
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = ParisRecord();
  // A night start of 0 is read as 1440, midnight at the end of the day, which puts the night on
  // 22/12 from 00:00 to 02:00.
  SetProgram(rec.deviceCycles[0].mainProgram, 0, 0, 120, 0);
  const DaySchedule s = DayOf(rec, 2026, 12, 21);
  EXPECT_EQ(Local(s.nightStart), "22/12/2026 00:00");
  EXPECT_EQ(Local(s.nightEnd), "22/12/2026 02:00");
  // ComputeDay writes the normalised 1440 back into the program it was given.
  EXPECT_EQ(rec.deviceCycles[0].mainProgram.nightStart, 1440);
  EXPECT_EQ(s.status, "");
}

TEST(ComputeDay, NightStartPastMidnightFallsOnTheNextDay) {
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = ParisRecord();
  // 1500 min = 25:00, so the night starts at 01:00 on the next day and ends 300 min later at
  // 06:00.
  SetProgram(rec.deviceCycles[0].mainProgram, 0, 1500, 300, 0);
  const DaySchedule s = DayOf(rec, 2026, 12, 21);
  EXPECT_EQ(Local(s.nightStart), "22/12/2026 01:00");
  EXPECT_EQ(Local(s.nightEnd), "22/12/2026 06:00");
}

TEST(ComputeDay, IncoherenceCases) {
  qeltest::ScopedTz tz("Europe/Paris");
  struct Case {
    int start, duration;
    bool coherent;
  } cases[] = {
      {1380, 300, true},  // 23:00..04:00
      {960, 60, false},   // 16:00, before switch-on
      {1380, 660, false}, // ends 10:00, after switch-off
      {1380, 0, true},    // empty interval inside the night
  };
  for (const auto& c : cases) {
    ConfigRecord rec = ParisRecord();
    SetProgram(rec.deviceCycles[0].mainProgram, 0, c.start, c.duration, 0);
    const DaySchedule s = DayOf(rec, 2026, 12, 21);
    EXPECT_EQ(s.IsCoherent(), c.coherent) << c.start << "+" << c.duration;
    // Switch-on is set even when the night interval is rejected.
    EXPECT_NE(s.switchOn, 0); // times filled in either case
  }
}

TEST(ComputeDay, ProgramChoice) {
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = ParisRecord();
  // 18/12/2026 is a weekday, so the main program of cycle 1 applies; on Saturday the week-end
  // program does.
  EXPECT_EQ(DayOf(rec, 2026, 12, 18).programName, "Cycle 1");    // Friday
  EXPECT_EQ(DayOf(rec, 2026, 12, 19).programName, "WE/Cycle 1"); // Saturday
  // A nonzero special-day entry overrides the week-end program and names "Programme N".
  EXPECT_EQ(DayOf(rec, 2026, 12, 19, 3).programName, "Programme 3");
  EXPECT_EQ(DayOf(rec, 2026, 12, 19, 8).programName, "Programme 8");
  // December governed by cycle 2 through the month array.
  std::array<int32_t, 12> months{};
  // Index 11 is December; value 2 is the third cycle, shown as "Cycle 3".
  months[11] = 2;
  const int32_t days[1] = {0};
  DaySchedule s;
  s.ComputeDay(rec, MakeLocalTime(2026, 12, 18), 0, days, months.data());
  EXPECT_EQ(s.programName, "Cycle 3");
}

TEST(ComputeDay, DayIndexCountsLocalDaysAcrossDaylightSaving) {
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = ParisRecord();
  // Forty days from 1 March cross the spring change on 29/03/2026. A plain 86400-second stride
  // would give 30/03 01:00 rather than midnight.
  const std::time_t start = MakeLocalTime(2026, 3, 1);
  std::vector<int32_t> days(40, 0);
  for (int i = 0; i < 40; ++i) {
    DaySchedule s;
    s.ComputeDay(rec, start, i, days.data(), kCycle0.data());
    // Each day must stay a local midnight whatever the index, including after the 23-hour day.
    EXPECT_EQ(s.day, MakeLocalTime(2026, 3, 1 + i)) << i;
  }
}

TEST(ComputeDay, CentralEuropeanTimeAcrossTheYearIsCoherent) {
  // The default programs (23:30 for 5 h, 23:00 for 6 h on week-ends) sit
  // inside every night of the year at the example site.
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = ParisRecord();
  const std::time_t start = MakeLocalTime(2026, 1, 1);
  // Month cycles are built from the record, so the check uses the defaults' own month assignment.
  const auto months = BuildMonthCycles(rec);
  std::vector<int32_t> days(365, 0);
  for (int i = 0; i < 365; ++i) {
    DaySchedule s;
    s.ComputeDay(rec, start, i, days.data(), months.data());
    EXPECT_TRUE(s.IsCoherent()) << Local(s.day);
    // Switch-off is on the next morning, so it must always come after switch-on.
    EXPECT_LT(s.switchOn, s.switchOff);
  }
}

} // namespace
} // namespace qel
