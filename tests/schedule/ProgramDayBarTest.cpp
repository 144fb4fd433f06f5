/*
 * Checks the day bar built from a DayProgram: BuildProgramDayBar yields the switch-on and
 * switch-off schedule and contiguous lighting segments counted in minutes from local noon up to
 * the next noon, 1440. It also checks calendar day texts with sun times on the legal clock, and
 * the program names and colours looked up in device and contactor day tables. The fixture fixes
 * the Paris time zone and site record, so local times and sun times do not depend on the machine.
 */
#include <gtest/gtest.h>

#include "ParisRecord.h"
#include "TempDir.h"
#include "schedule/CalendarDayText.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramDayBar.h"

namespace qel {
namespace {

using qeltest::ParisRecord;
using qeltest::SetProgram;

class ProgramDayBarTest : public testing::Test {
protected:
  qeltest::ScopedTz tz_{"Europe/Paris"};
  ConfigRecord rec_ = ParisRecord();
};

// Gives minutes from local noon of the given day, the scale the segments use: 23:00 is 660 and
// 04:00 the next morning is 960.
int MinutesAfterNoon(std::time_t t, int y, int m, int d) {
  return static_cast<int>((t - MakeLocalTime(y, m, d, 12)) / 60);
}

TEST_F(ProgramDayBarTest, CoherentNightHasFiveSegments) {
  DayProgram p{};
  // The night starts at 23:00 and lasts 300 minutes. In December 15:55 UT is 16:55 in Paris, and
  // the -15 on offset gives the 16:40 switch-on.
  SetProgram(p, -15, 23 * 60, 300, 10);
  const ProgramDayBar bar = BuildProgramDayBar(rec_, p, MakeLocalTime(2026, 12, 21, 9));
  ASSERT_TRUE(bar.schedule.IsCoherent());
  const int on = MinutesAfterNoon(bar.schedule.switchOn, 2026, 12, 21);
  const int off = MinutesAfterNoon(bar.schedule.switchOff, 2026, 12, 21);
  EXPECT_EQ(qeltest::Local(bar.schedule.switchOn, "%H:%M"), "16:40"); // sunset 15:55 UT
  const std::vector<std::pair<int, LightLevel>> expected = {{on, LightLevel::Off},
                                                            {660, LightLevel::Lit},
                                                            {960, LightLevel::Reduced},
                                                            {off, LightLevel::Lit},
                                                            {1440, LightLevel::Off}};
  ASSERT_EQ(bar.segments.size(), expected.size());
  // Segments must chain: the first starts at 0 and each next one starts where the previous ended.
  int from = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(bar.segments[i].from, from) << i;
    EXPECT_EQ(bar.segments[i].to, expected[i].first) << i;
    EXPECT_EQ(bar.segments[i].level, expected[i].second) << i;
    from = bar.segments[i].to;
  }
}

// A reduced interval starting before the switch-on only counts once lit,
// and the night keeps its status.
TEST_F(ProgramDayBarTest, IncoherentNightIsClampedToTheLitHours) {
  DayProgram p{};
  // A reduced interval from 17:00 to 19:00 ends before the switch-on, so no Reduced segment
  // appears and the bar is off, lit, off.
  SetProgram(p, 0, 17 * 60, 120, 0);
  const ProgramDayBar bar = BuildProgramDayBar(rec_, p, MakeLocalTime(2026, 6, 21));
  EXPECT_FALSE(bar.schedule.IsCoherent());
  ASSERT_EQ(bar.segments.size(), 2u + 1u);
  EXPECT_EQ(bar.segments[0].level, LightLevel::Off);
  EXPECT_EQ(bar.segments[1].level, LightLevel::Lit); // 19:00 is before the 20:56 switch-on
  EXPECT_EQ(bar.segments[2].level, LightLevel::Off);
  EXPECT_EQ(bar.segments.back().to, 1440);
}

// Sun times are converted from UT to legal time: in June Paris is UT+2, so 03:48 UT reads 05:48.
// An empty program name reads as no program, and 30 February gives an empty text.
TEST_F(ProgramDayBarTest, SunOfTheHoveredDayOnTheLegalClock) {
  // 21 June 2026 at the Paris site: 03:48 and 19:56 UT.
  EXPECT_EQ(CalendarDayText(rec_, "Été", 2026, 6, 21),
            "Dimanche 21/06/2026 - Été - lever du soleil 05:48, coucher 21:56 (heure légale)");
  EXPECT_EQ(CalendarDayText(rec_, "", 2026, 12, 21),
            "Lundi 21/12/2026 - aucun programme - lever du soleil 08:41, coucher 16:55 "
            "(heure légale)");
  EXPECT_EQ(CalendarDayText(rec_, "x", 2026, 2, 30), "");
}

TEST_F(ProgramDayBarTest, ProgramNamesOfCalendarDays) {
  // A device period for program 2 is active from its own date, 14 July; other days fall back on
  // cycle 1, its weekday or weekend program.
  rec_.devicePeriods[0] = {2, 1, static_cast<uint32_t>(MakeLocalTime(2026, 7, 14)), 0};
  rec_.devicePeriods[0].activeDate = rec_.devicePeriods[0].date;
  const DayTable device = DeviceDayTable(rec_, 2026);
  EXPECT_EQ(DeviceDayProgramName(rec_, device, 2026, 7, 14), "Programme 2");
  EXPECT_EQ(DeviceDayProgramName(rec_, device, 2026, 7, 15), "Cycle 1");    // Wednesday
  EXPECT_EQ(DeviceDayProgramName(rec_, device, 2026, 7, 12), "WE/Cycle 1"); // Sunday
  EXPECT_EQ(DeviceDayProgramName(rec_, device, 2026, 4, 31), "");

  rec_.contactorPeriods[0] = {5, 0, static_cast<uint32_t>(MakeLocalTime(2026, 6, 1)),
                              static_cast<uint32_t>(MakeLocalTime(2026, 6, 30)), 0};
  rec_.contactorPeriods[0].activeDate = rec_.contactorPeriods[0].startDate;
  const DayTable contactor = ContactorDayTable(rec_, 2026);
  // Contactor lookups take no year. The June period covers the 30th but not 1 July, and the colour
  // is empty outside a period or for an impossible date.
  EXPECT_EQ(ContactorDayProgramName(rec_, contactor, 6, 30), "Cont. Ext_5");
  EXPECT_EQ(ContactorDayProgramName(rec_, contactor, 7, 1), "");
  EXPECT_EQ(ContactorDayColour(rec_, contactor, 2026, 6, 1), std::optional<uint32_t>(0xFF0080));
  EXPECT_EQ(ContactorDayColour(rec_, contactor, 2026, 7, 1), std::nullopt);
  EXPECT_EQ(ContactorDayColour(rec_, contactor, 2026, 6, 31), std::nullopt);
}

} // namespace
} // namespace qel
