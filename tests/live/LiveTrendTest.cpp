// The voltage and current history of the live pages.
#include <gtest/gtest.h>

#include "FakeLive.h"
#include "live/LiveTrend.h"

namespace {

// TrendBuffer keeps timestamped voltage and current points within a time span, refusing a point
// too soon after the last one or earlier than it. Sample takes measure 6 and measure 3 from the
// live copy, scaled from thousandths, and adds nothing without the link.
TEST(LiveTrend, KeepsTheSpanAndOnePointPerStep) {
  qel::TrendBuffer trend(10.0, 0.4);
  EXPECT_TRUE(trend.Add({0.0, 230, 12}));
  EXPECT_FALSE(trend.Add({0.3, 231, 12})); // a second page refreshing at once
  EXPECT_FALSE(trend.Add({-5.0, 231, 12}));
  for (int i = 1; i <= 30; ++i)
    EXPECT_TRUE(trend.Add({0.5 * i, 230, 12}));
  ASSERT_FALSE(trend.Points().empty());
  // With 0.5 s steps up to 15 s, a span of 10 keeps 5.0 to 15.0, which is 21 points, and drops the
  // point at 0.
  EXPECT_DOUBLE_EQ(trend.Points().back().seconds, 15.0);
  EXPECT_DOUBLE_EQ(trend.Points().front().seconds, 5.0);
  EXPECT_EQ(trend.Points().size(), 21u);
}

TEST(LiveTrend, SamplesOutputVoltageAndCurrentOfPhaseOne) {
  qeltest::FakeLive live;
  live.SetMeasure(6, 209500);
  live.SetMeasure(3, 12250);
  qel::TrendBuffer trend;
  ASSERT_TRUE(trend.Sample(live, 1.0));
  EXPECT_DOUBLE_EQ(trend.Points().back().voltage, 209.5);
  EXPECT_DOUBLE_EQ(trend.Points().back().current, 12.25);
  live.comm = false;
  EXPECT_FALSE(trend.Sample(live, 2.0));
  EXPECT_EQ(trend.Points().size(), 1u);
}

} // namespace
