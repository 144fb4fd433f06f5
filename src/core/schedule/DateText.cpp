/*
 * Parses dates and site coordinates typed on the command line with sscanf, using %n to require
 * that the whole text be consumed. Dates are accepted as day/month/year or as ISO year-month-day,
 * then checked against the real calendar. Latitudes and longitudes share one angle parser and
 * differ only in the degree limit and the letters they accept.
 */
#include "schedule/DateText.h"

#include <cctype>
#include <cstdio>

#include "schedule/LocalTime.h"

namespace qel {
namespace {

bool ParseAngle(const std::string& text, int maxDegrees, int& deg, int& min, int& sec,
                char& letter) {
  if (text.empty()) return false;
  // The last character is the hemisphere letter, upper-cased; everything before it must be
  // numbers.
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  const std::string numbers = text.substr(0, text.size() - 1);
  int used = 0;
  // Seconds default to 0 for the two-field form.
  sec = 0;
  const int n = std::sscanf(numbers.c_str(), "%d:%d:%d%n", &deg, &min, &sec, &used);
  if (n < 2) return false;
  // With only two fields matched, the %n after the third is never reached and `used` means
  // nothing. The text is therefore scanned again with a two-field format: "48:51" gives used = 5.
  if (n == 2) {
    used = 0;
    if (std::sscanf(numbers.c_str(), "%d:%d%n", &deg, &min, &used) != 2) return false;
  }
  // Trailing text fails here: "48:51:" scans two fields with used = 5 against a length of 6.
  if (static_cast<size_t>(used) != numbers.size()) return false;
  // %d also accepts a sign, so negative values are caught by this range check.
  if (deg < 0 || deg > maxDegrees || min < 0 || min > 59 || sec < 0 || sec > 59) return false;
  return true;
}

} // namespace

std::optional<CalendarDate> ParseCalendarDate(const std::string& text) {
  CalendarDate d;
  int used = 0;
  // Day/month/year with at most 2, 2 and 4 digits is tried first. "2026-07-14" fails it because
  // "20" is not followed by '/'.
  const bool french =
      std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &d.day, &d.month, &d.year, &used) == 3 &&
      static_cast<size_t>(used) == text.size();
  // ISO is tried only when the first form fails, and a match overwrites all three fields.
  const bool iso =
      !french &&
      std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &d.year, &d.month, &d.day, &used) == 3 &&
      static_cast<size_t>(used) == text.size();
  if (!french && !iso) return std::nullopt;
  // The year must be 1..9999 and the day must fit the month's real length, so 29/02/2025 is
  // refused.
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

bool ParseLatitude(const std::string& text, SiteLocation& site) {
  int deg, min, sec;
  char letter;
  if (!ParseAngle(text, 90, deg, min, sec, letter) || (letter != 'N' && letter != 'S'))
    return false;
  site.latDeg = static_cast<int16_t>(deg);
  site.latMin = static_cast<int16_t>(min);
  site.latSec = static_cast<int16_t>(sec);
  site.latHemisphere = letter == 'S' ? 1 : 0;
  return true;
}

bool ParseLongitude(const std::string& text, SiteLocation& site) {
  int deg, min, sec;
  char letter;
  if (!ParseAngle(text, 180, deg, min, sec, letter) ||
      (letter != 'E' && letter != 'W' && letter != 'O'))
    return false;
  site.lonDeg = static_cast<int16_t>(deg);
  site.lonMin = static_cast<int16_t>(min);
  site.lonSec = static_cast<int16_t>(sec);
  // Any accepted letter other than E gives side 0.
  site.lonSide = letter == 'E' ? 1 : 0;
  return true;
}

} // namespace qel
