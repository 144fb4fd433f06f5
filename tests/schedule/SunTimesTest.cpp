#include <gtest/gtest.h>

#include <cmath>

#include "schedule/SunTimes.h"

namespace qel {
namespace {

SiteLocation Paris(bool east = true) {
  SiteLocation s;
  s.latDeg = 48;
  s.latMin = 51;
  s.lonDeg = 2;
  s.lonMin = 21;
  s.lonSide = east ? 1 : 0;
  return s;
}

// Hours and minutes of a decimal hour, truncated, as the pages show them.
std::pair<int, int> HoursMinutes(double h) {
  const int total = static_cast<int>(h * 60.0);
  return {total / 60, total % 60};
}

struct ParisCase {
  bool east;
  int month, day;
  std::pair<int, int> rise, set;
};

TEST(ComputeSunTimes, ParisExamplesEastAndWest) {
  const ParisCase cases[] = {
      {true, 6, 21, {3, 48}, {19, 56}},
      {true, 12, 21, {7, 41}, {15, 55}},
      {false, 6, 21, {4, 6}, {20, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.east ? "east " : "west ") << c.day << "/" << c.month);
    const SunTimes t = ComputeSunTimes(Paris(c.east), 2026, c.month, c.day);
    EXPECT_EQ(HoursMinutes(t.sunrise), c.rise);
    EXPECT_EQ(HoursMinutes(t.sunset), c.set);
  }
}

TEST(ComputeSunTimes, WestIsLaterByTheDoubledLongitude) {
  const SunTimes e = ComputeSunTimes(Paris(true), 2026, 6, 21);
  const SunTimes w = ComputeSunTimes(Paris(false), 2026, 6, 21);
  // 2 x 2 deg 21 min of longitude, in solar hours.
  const double shift = 2 * (2 + 21.0 / 60) * 0.017453292519444445 * 3.8197186343146634 * 0.9972696;
  EXPECT_NEAR(w.sunrise - e.sunrise, shift, 1e-12);
  EXPECT_NEAR(w.sunset - e.sunset, shift, 1e-12);
  EXPECT_NEAR(shift * 60, 18.75, 0.1); // about 18 min 45 s
}

TEST(ComputeSunTimes, SouthernHemisphereIsTheMirrorSeason) {
  SiteLocation south = Paris();
  south.latHemisphere = 1;
  const SunTimes t = ComputeSunTimes(south, 2026, 6, 21);
  const double dayLength = t.sunset - t.sunrise;
  EXPECT_GT(dayLength, 8.0);
  EXPECT_LT(dayLength, 9.0); // a short winter day at 48 deg south
  // Only the value 1 means south.
  SiteLocation other = Paris();
  other.latHemisphere = 83;
  EXPECT_EQ(ComputeSunTimes(other, 2026, 6, 21).sunset,
            ComputeSunTimes(Paris(), 2026, 6, 21).sunset);
}

TEST(JulianDayNumber, JanuaryAndFebruaryCountInThePreviousYear) {
  EXPECT_EQ(JulianDayNumber(2000, 1, 1), 2451545);
  EXPECT_EQ(JulianDayNumber(2026, 3, 1) - JulianDayNumber(2026, 2, 28), 1);
  EXPECT_EQ(JulianDayNumber(2024, 3, 1) - JulianDayNumber(2024, 2, 28), 2); // leap year
  EXPECT_EQ(JulianDayNumber(2026, 1, 1) - JulianDayNumber(2025, 12, 31), 1);
  EXPECT_EQ(JulianDayNumber(2026, 1, 1) - JulianDayNumber(2025, 1, 1), 365);
}

TEST(NormalizeAngle, FoldsByTheRoundedTurn) {
  struct Case {
    double in, out;
  } cases[] = {
      {0.0, 0.0},
      {1.0, 1.0},
      {6.283185307, 6.283185307}, // exactly the constant stays
      {-0.5, 6.283185307 - 0.5},
      {6.5, 6.5 - 6.283185307},
      {-13.0, -13.0 + 3 * 6.283185307},
      {20.0, 20.0 - 3 * 6.283185307},
  };
  for (const auto& c : cases) {
    double a = c.in;
    NormalizeAngle(a);
    EXPECT_DOUBLE_EQ(a, c.out) << c.in;
  }
  double inf = INFINITY; // must not hang
  NormalizeAngle(inf);
  EXPECT_TRUE(std::isinf(inf));
}

TEST(FixQuadrant, AddsHalfATurnBeyondAQuarterTurn) {
  struct Case {
    double alpha, lambda, out;
  } cases[] = {
      {3.0, 1.0, 3.0 + 3.1415926535}, // alpha ahead by more than a quarter
      {1.0, 3.0, 1.0 + 3.1415926535}, // behind by more than a quarter
      {2.0, 1.0, 2.0},                // within a quarter
      {1.0, 1.0, 1.0},
      {1.0 + 1.57079632675, 1.0, 1.0 + 1.57079632675}, // exactly a quarter
  };
  for (const auto& c : cases) {
    double a = c.alpha;
    FixQuadrant(a, c.lambda);
    EXPECT_DOUBLE_EQ(a, c.out) << c.alpha << " vs " << c.lambda;
  }
}

TEST(ComputeSunTimes, ResultsWrapIntoTheDay) {
  // Far east, the sunrise falls on the previous UT day (below 0 before the
  // wrap); far west the sunset falls after 24 h UT.
  SiteLocation sydney;
  sydney.latDeg = 33;
  sydney.latMin = 52;
  sydney.latHemisphere = 1;
  sydney.lonDeg = 151;
  sydney.lonMin = 12;
  sydney.lonSide = 1;
  const SunTimes s = ComputeSunTimes(sydney, 2026, 6, 21);
  EXPECT_NEAR(s.sunrise, 21.0, 0.25); // 07:00 local = 21:00 UT
  EXPECT_NEAR(s.sunset, 6.9, 0.25);   // 16:54 local = 06:54 UT

  SiteLocation honolulu;
  honolulu.latDeg = 21;
  honolulu.latMin = 18;
  honolulu.lonDeg = 157;
  honolulu.lonMin = 51;
  const SunTimes h = ComputeSunTimes(honolulu, 2026, 6, 21);
  EXPECT_NEAR(h.sunset, 5.3, 0.25); // 19:17 local = 05:17 UT next day
  EXPECT_NEAR(h.sunrise, 15.8, 0.25);
}

TEST(ComputeSunTimes, PolarDaysAndNightsGiveADefinedResult) {
  for (int hemisphere : {0, 1}) {
    for (int month : {6, 12}) {
      SiteLocation s;
      s.latDeg = 80;
      s.latHemisphere = static_cast<int16_t>(hemisphere);
      const SunTimes t = ComputeSunTimes(s, 2026, month, 21);
      EXPECT_GE(t.sunrise, 0.0);
      EXPECT_LT(t.sunrise, 24.0);
      EXPECT_GE(t.sunset, 0.0);
      EXPECT_LT(t.sunset, 24.0);
      EXPECT_NEAR(t.sunrise, t.sunset, 1e-9);
    }
  }
  SiteLocation pole;
  pole.latDeg = 90;
  const SunTimes t = ComputeSunTimes(pole, 2026, 3, 20);
  EXPECT_FALSE(std::isnan(t.sunrise));
  EXPECT_FALSE(std::isnan(t.sunset));
}

} // namespace
} // namespace qel
