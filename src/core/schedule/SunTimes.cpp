/*
 * Computes sunrise and sunset in decimal UT hours for a site and date. The location's degrees,
 * minutes and seconds become signed radians, and the date becomes a day count from kEpochDay. From
 * that count, the sun's longitude, right ascension and declination give the hour angle at the
 * horizon. Rise and set lie that angle either side of the right ascension, shifted by longitude
 * and folded into one day. SiteLocation copies the eight location words between the record and
 * signed fields.
 */
#include "schedule/SunTimes.h"

#include <cmath>

namespace qel {
namespace {

constexpr double kTurn = 6.283185307;
constexpr double kHalfTurn = 3.1415926535;
constexpr double kQuarterTurn = 1.57079632675;
constexpr double kSecondsToDegrees = 0.0002777777777777778;
constexpr double kMinutesToDegrees = 0.016666666666666666;
constexpr double kDegreesToRadians = 0.017453292519444445;
constexpr double kDaysToYears = 0.0027378507871321013;
constexpr double kObliquity = 0.4091;
constexpr double kHorizonSine = -0.0153;
constexpr double kSiderealRate = 0.017202792607802875;
constexpr double kSiderealAtEpoch = 1.7534;
constexpr double kRadiansToHours = 3.8197186343146634;
constexpr double kSiderealToSolar = 0.9972696;
constexpr int32_t kEpochDay = 2451545;

double Angle(int deg, int min, int sec) {
  return (sec * kSecondsToDegrees + min * kMinutesToDegrees + deg) * kDegreesToRadians;
}

double WrapHours(double h) {
  // Folds by one day at most: -1.5 becomes 22.5 and 25 becomes 1.
  if (h < 0) h += 24.0;
  if (h >= 24.0) h -= 24.0;
  return h;
}

} // namespace

SiteLocation SiteLocation::FromRecord(const ConfigRecord& rec) {
  SiteLocation s;
  // The record's unsigned words are reinterpreted as signed; ToRecord casts them back unchanged.
  s.latDeg = static_cast<int16_t>(rec.latDeg);
  s.latMin = static_cast<int16_t>(rec.latMin);
  s.latSec = static_cast<int16_t>(rec.latSec);
  s.latHemisphere = static_cast<int16_t>(rec.latSouth);
  s.lonDeg = static_cast<int16_t>(rec.lonDeg);
  s.lonMin = static_cast<int16_t>(rec.lonMin);
  s.lonSec = static_cast<int16_t>(rec.lonSec);
  s.lonSide = static_cast<int16_t>(rec.lonEast);
  return s;
}

void SiteLocation::ToRecord(ConfigRecord& rec) const {
  rec.latDeg = static_cast<uint16_t>(latDeg);
  rec.latMin = static_cast<uint16_t>(latMin);
  rec.latSec = static_cast<uint16_t>(latSec);
  rec.latSouth = static_cast<uint16_t>(latHemisphere);
  rec.lonDeg = static_cast<uint16_t>(lonDeg);
  rec.lonMin = static_cast<uint16_t>(lonMin);
  rec.lonSec = static_cast<uint16_t>(lonSec);
  rec.lonEast = static_cast<uint16_t>(lonSide);
}

void NormalizeAngle(double& angle) {
  // A non-finite value would never leave the loops.
  if (!std::isfinite(angle)) return;
  // An angle exactly equal to kTurn is left as is; only values beyond it are reduced.
  while (angle < 0)
    angle += kTurn;
  while (angle > kTurn)
    angle -= kTurn;
}

void FixQuadrant(double& alpha, double lambda) {
  // atan covers only half a turn; when alpha lies more than a quarter turn from lambda, a half
  // turn moves it to lambda's side.
  if ((alpha > lambda && alpha - lambda > kQuarterTurn) ||
      (alpha < lambda && lambda - alpha > kQuarterTurn))
    alpha += kHalfTurn;
}

int32_t JulianDayNumber(int year, int month, int day) {
  int64_t y = year;
  int64_t m = month;
  if (month == 1 || month == 2) {
    y = year - 1;
    m = month + 12;
  }
  // Each term is truncated toward zero before the sum; a is the year's hundreds, subtracted with a
  // quarter of it added back.
  const auto a = static_cast<int64_t>(std::trunc(static_cast<double>(y) * 0.01));
  const int64_t j = static_cast<int64_t>(std::trunc(365.25 * static_cast<double>(y))) +
                    static_cast<int64_t>(std::trunc(30.6001 * static_cast<double>(m + 1))) +
                    static_cast<int64_t>(std::trunc(static_cast<double>(a) / 4)) + day - a +
                    1720997;
  return static_cast<int32_t>(j);
}

SunTimes ComputeSunTimes(const SiteLocation& site, int year, int month, int day) {
  double phi = Angle(site.latDeg, site.latMin, site.latSec);
  // Hemisphere 1 and side 1 make the angle negative; any other value keeps it positive.
  if (site.latHemisphere == 1) phi = -phi;
  double longitude = Angle(site.lonDeg, site.lonMin, site.lonSec);
  if (site.lonSide == 1) longitude = -longitude;

  const int32_t j = JulianDayNumber(year, month, day);
  const int32_t d = j - kEpochDay;
  const double t = d * kDaysToYears;

  double lambda = t * 6.28332 + 0.0334 * std::sin(t * 6.28301 + 6.24) + 4.895;
  NormalizeAngle(lambda);
  // The steps run as written: normalize, take the declination, fix the quadrant, then normalize
  // again.
  double alpha = std::atan(std::sin(lambda) * std::cos(kObliquity) / std::cos(lambda));
  NormalizeAngle(alpha);
  const double delta = std::asin(std::sin(lambda) * std::sin(kObliquity));
  FixQuadrant(alpha, lambda);
  NormalizeAngle(alpha);

  double c = (kHorizonSine - std::sin(delta) * std::sin(phi)) / (std::cos(delta) * std::cos(phi));
  if (std::isnan(c)) c = 1.0; // no horizon at all: treat as a sun that stays down
  // Above 1, h becomes 0 and rise and set coincide; below -1, h is a half turn.
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  const double h = std::acos(c);

  // The day number less half a day sets the sidereal term for the date.
  const double s0 = (j - 0.5 - 2451545.0) * kSiderealRate + kSiderealAtEpoch;
  double rise = alpha - h - s0;
  double set = alpha + h - s0;
  NormalizeAngle(rise);
  NormalizeAngle(set);

  SunTimes out;
  // Longitude is added before conversion to hours, and WrapHours folds the result into [0, 24).
  out.sunrise = WrapHours((rise + longitude) * kRadiansToHours * kSiderealToSolar);
  out.sunset = WrapHours((set + longitude) * kRadiansToHours * kSiderealToSolar);
  return out;
}

} // namespace qel
