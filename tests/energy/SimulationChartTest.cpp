/*
 * Tests the data behind the simulation chart: clock hours counted from a day's local midnight,
 * sunset and sunrise set against the switching times, one point per night, and the thinning of
 * long ranges. The fixture pins the Paris time zone and a Paris configuration record. Nights
 * builds schedules in the order the simulation needs: first the special-program days and the month
 * cycles for the whole span, then ComputeNight for each index.
 */
#include <gtest/gtest.h>

#include "../schedule/ParisRecord.h"
#include "TempDir.h"
#include "energy/SimulationChart.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"

namespace qel {
namespace {

using qeltest::ParisRecord;
using qeltest::SetProgram;

class SimulationChartTest : public testing::Test {
protected:
  qeltest::ScopedTz tz_{"Europe/Paris"};
  ConfigRecord rec_ = ParisRecord();

  std::vector<DaySchedule> Nights(std::time_t start, int count) {
    std::vector<DaySchedule> nights(static_cast<size_t>(count));
    // end is the last night's start, count - 1 days later. The 64-bit product keeps spans of
    // thousands of days from overflowing int.
    const std::time_t end = start + (count - 1) * int64_t{86400};
    const auto days = BuildSpecialProgramDays(rec_, start, end, count);
    const auto months = BuildMonthCycles(rec_);
    for (int i = 0; i < count; ++i)
      nights[static_cast<size_t>(i)].ComputeNight(rec_, start, i, days.data(), months.data());
    return nights;
  }
};

TEST_F(SimulationChartTest, ClockHoursCountFromTheDaysMidnight) {
  const std::time_t day = MakeLocalTime(2026, 12, 21);
  // 22:30 on the day itself gives 22.5 hours. 06:15 the next morning gives 24 + 6.25 = 30.25.
  EXPECT_DOUBLE_EQ(ClockHoursFrom(day, MakeLocalTime(2026, 12, 21, 22, 30)), 22.5);
  EXPECT_DOUBLE_EQ(ClockHoursFrom(day, MakeLocalTime(2026, 12, 22, 6, 15)), 30.25);
  // The night the clocks go forward still reads the morning on the clock.
  const std::time_t spring = MakeLocalTime(2026, 3, 28);
  // The value is the time shown on the clock, not the time elapsed. The 23-hour day still gives 24
  // + 7 = 31.
  EXPECT_DOUBLE_EQ(ClockHoursFrom(spring, MakeLocalTime(2026, 3, 29, 7, 0)), 31.0);
}

TEST_F(SimulationChartTest, SunCurvesMeetTheSwitchingTimesWithoutOffsets) {
  for (DeviceCycle& c : rec_.deviceCycles) {
    // In PointOfOneNight, SetProgram's 15 and -10 show up as minute gaps to sunset and sunrise,
    // and 1380 and 300 as 23.0 and 28.0. Here both gaps are zero.
    SetProgram(c.mainProgram, 0, 1380, 300, 0);
    SetProgram(c.weekendProgram, 0, 1380, 300, 0);
  }
  // A winter night and a summer one (standard-time clock).
  for (const std::time_t day : {MakeLocalTime(2026, 12, 21), MakeLocalTime(2026, 6, 21)}) {
    const DaySchedule night = Nights(day, 1).front();
    // With no offsets, switch-on falls exactly at sunset and switch-off at the next sunrise, in
    // summer as in winter.
    EXPECT_EQ(SunsetOf(rec_, night.day), night.switchOn);
    EXPECT_EQ(SunriseAfter(rec_, night.day), night.switchOff);
  }
}

TEST_F(SimulationChartTest, PointOfOneNight) {
  SetProgram(rec_.deviceCycles[0].mainProgram, 15, 1380, 300, -10);
  SetProgram(rec_.deviceCycles[0].weekendProgram, 15, 1380, 300, -10);
  const auto nights = Nights(MakeLocalTime(2026, 12, 21), 1);
  const auto points = BuildSimulationChart(rec_, nights, 100);
  ASSERT_EQ(points.size(), 1u);
  const NightChartPoint& p = points[0];
  EXPECT_EQ(p.day, nights[0].day);
  // 15 minutes after sunset is 0.25 h, and 10 minutes before sunrise is -1/6 h.
  EXPECT_NEAR(p.switchOn - p.sunset, 0.25, 1e-9);
  EXPECT_NEAR(p.switchOff - p.sunrise, -10.0 / 60, 1e-9);
  // 1380 minutes is 23:00. 300 minutes later is 04:00 the next day, which the chart's hour axis
  // reads as 28.
  EXPECT_DOUBLE_EQ(p.nightStart, 23.0);
  EXPECT_DOUBLE_EQ(p.nightEnd, 28.0);
  EXPECT_GT(p.sunrise, 24.0); // next morning
  EXPECT_LT(p.sunset, 24.0);
  EXPECT_TRUE(p.coherent);
}

TEST_F(SimulationChartTest, LongRangesAreSampledWithTheirEnds) {
  const std::time_t start = MakeLocalTime(2000, 1, 1);
  struct Case {
    int nights;
    size_t maxPoints;
  };
  // 10 nights fit under 500 and are all kept. 1200 and 13515 nights must be thinned. 5 nights with
  // a limit of 2 checks that both ends survive a tiny limit, which is why the bound below is
  // max(maxPoints, 2).
  for (const Case c : {Case{10, 500}, Case{1200, 500}, Case{13515, 1000}, Case{5, 2}}) {
    std::vector<DaySchedule> nights(static_cast<size_t>(c.nights));
    for (int i = 0; i < c.nights; ++i)
      nights[static_cast<size_t>(i)].day = start + i * int64_t{86400} + 43200;
    const auto points = BuildSimulationChart(rec_, nights, c.maxPoints);
    SCOPED_TRACE(c.nights);
    EXPECT_LE(points.size(), std::max<size_t>(c.maxPoints, 2));
    if (static_cast<size_t>(c.nights) <= c.maxPoints) {
      EXPECT_EQ(points.size(), static_cast<size_t>(c.nights));
    }
    // Thinning must still keep at least half the points allowed.
    EXPECT_GE(points.size(), std::min<size_t>(c.maxPoints, static_cast<size_t>(c.nights)) / 2);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().day, nights.front().day);
    EXPECT_EQ(points.back().day, nights.back().day);
    for (size_t i = 1; i < points.size(); ++i)
      EXPECT_LT(points[i - 1].day, points[i].day);
  }
  // An empty range gives no points.
  EXPECT_TRUE(BuildSimulationChart(rec_, {}, 100).empty());
}

} // namespace
} // namespace qel
