#pragma once
// Sunrise and sunset from the site's location and a calendar date: a compact
// solar-position approximation with its own rounded constants. The switching
// times shown and simulated everywhere come from here, so the constants and
// the order of the steps must not be "improved".
#include <cstdint>

#include "config/ConfigRecord.h"

namespace qel {

// The eight location words of the record, read as signed values.
struct SiteLocation {
  int16_t latDeg = 0, latMin = 0, latSec = 0;
  int16_t latHemisphere = 0; // 1 = south, anything else north
  int16_t lonDeg = 0, lonMin = 0, lonSec = 0;
  int16_t lonSide = 0; // 1 = east, anything else west

  static SiteLocation FromRecord(const ConfigRecord& rec);
  void ToRecord(ConfigRecord& rec) const;
};

// Decimal hours of Universal Time, each in [0, 24).
struct SunTimes {
  double sunrise = 0;
  double sunset = 0;
};

// Folds an angle into [0, 6.283185307] by whole turns, in place.
void NormalizeAngle(double& angle);
// Puts the right ascension in the ecliptic longitude's half turn.
void FixQuadrant(double& alpha, double lambda);
// The day number of the date (January and February count as months 13 and
// 14 of the previous year).
int32_t JulianDayNumber(int year, int month, int day);

// Where the sun neither rises nor sets that day the horizon equation is
// clamped, so the call still returns two times in [0, 24): a sun that stays
// down rises and sets at its upper transit, one that stays up at its lower
// transit.
SunTimes ComputeSunTimes(const SiteLocation& site, int year, int month, int day);

} // namespace qel
