/*
 * Tests for CabinetClock. Open fills the clock from a ConfigRecord and a local time; it then shows
 * hour, minute and zone-hour text, steps hour and minute within a day, and ApplyTimeZone writes
 * the zone back into the record in minutes. ScopedTz fixes the process time zone for each test, so
 * StandardOffset and MakeLocalTime do not depend on the machine.
 */
#include <gtest/gtest.h>

#include "ParisRecord.h"
#include "TempDir.h"
#include "schedule/CabinetClock.h"

namespace qel {
namespace {

TEST(CabinetClock, OpeningReadsTheRecord) {
  qeltest::ScopedTz tz("Europe/Paris");
  ConfigRecord rec = qeltest::ParisRecord();
  // An offset of -150 minutes shows as "-2" zone hours: the division by 60 drops the half hour.
  rec.clockOffsetMinutes = -150;
  rec.clockZoneFlag = 0;
  CabinetClock c;
  c.Open(rec, MakeLocalTime(2026, 7, 14, 9, 5));
  // The offset is 3600 seconds for Paris even in July, not the 7200 of summer time.
  EXPECT_EQ(c.StandardOffset(), 3600); // summer date: still the standard offset
  EXPECT_EQ(c.HourText(), "09");
  EXPECT_EQ(c.MinuteText(), "05");
  EXPECT_EQ(c.zoneHoursText, "-2");
  EXPECT_FALSE(c.zoneFlag);
}

TEST(CabinetClock, StandardOffsetInUtc) {
  qeltest::ScopedTz tz("UTC");
  CabinetClock c;
  c.Open(qeltest::ParisRecord(), MakeLocalTime(2026, 7, 14, 9, 5));
  EXPECT_EQ(c.StandardOffset(), 0);
}

// Steps stop rather than wrap: 23 plus an hour stays 23, 0 minus an hour stays 00, and minute 59
// plus one stays 59. DateTime must change exactly when the shown text changed.
TEST(CabinetClock, HourAndMinuteStepsStopAtTheirBounds) {
  qeltest::ScopedTz tz("Europe/Paris");
  struct Case {
    int hour, minute;
    bool hourStep; // else minute step
    int step;
    const char *hourText, *minuteText;
  } cases[] = {
      {23, 10, true, 1, "23", "10"},  {0, 10, true, -1, "00", "10"},
      {22, 10, true, 1, "23", "10"},  {10, 59, false, 1, "10", "59"},
      {10, 0, false, -1, "10", "00"}, {10, 59, false, -1, "10", "58"},
      {10, 0, false, 1, "10", "01"},
  };
  for (const auto& c : cases) {
    CabinetClock clock;
    clock.Open(qeltest::ParisRecord(), MakeLocalTime(2026, 1, 15, c.hour, c.minute));
    const std::time_t before = clock.DateTime();
    if (c.hourStep)
      clock.StepHour(c.step);
    else
      clock.StepMinute(c.step);
    EXPECT_EQ(clock.HourText(), c.hourText) << c.hour << ":" << c.minute << " " << c.step;
    EXPECT_EQ(clock.MinuteText(), c.minuteText) << c.hour << ":" << c.minute << " " << c.step;
    const bool moved = clock.DateTime() != before;
    // "%.2d" pads the starting hour and minute to two digits so they compare with the texts.
    EXPECT_EQ(moved, std::string(c.hourText) != StrPrintf("%.2d", c.hour) ||
                         std::string(c.minuteText) != StrPrintf("%.2d", c.minute));
  }
}

// Zone hours are clamped to ±12 and then stored times 60, so "14" gives 720 and "-15" gives -720.
// Text that is not a number, or is empty, stores 0. A false zoneFlag stores 0.
TEST(CabinetClock, TimeZoneHoursClampAndStoreTimesSixty) {
  struct Case {
    const char* text;
    int minutes;
  } cases[] = {{"14", 720}, {"-15", -720}, {"1", 60}, {"abc", 0}, {"", 0}, {"-12", -720}};
  for (const auto& c : cases) {
    ConfigRecord rec = qeltest::ParisRecord();
    CabinetClock clock;
    // The time given is 0, since only the zone fields matter here.
    clock.Open(rec, 0);
    clock.SwitchToTimeZone();
    EXPECT_EQ(clock.CurrentMode(), CabinetClock::Mode::TimeZone);
    clock.zoneHoursText = c.text;
    clock.zoneFlag = false;
    clock.ApplyTimeZone(rec);
    EXPECT_EQ(rec.clockOffsetMinutes, c.minutes) << c.text;
    EXPECT_EQ(rec.clockZoneFlag, 0);
  }
}

} // namespace
} // namespace qel
