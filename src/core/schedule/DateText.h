#pragma once
// Dates and coordinates typed on the command line.
#include <ctime>
#include <optional>
#include <string>

#include "schedule/SunTimes.h"

namespace qel {

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};

// "DD/MM/YYYY" or "YYYY-MM-DD", an existing calendar date of years
// 1..9999; nothing otherwise.
std::optional<CalendarDate> ParseCalendarDate(const std::string& text);

// "48:51:00N" / "2:21:00E" (seconds optional; W or O for west). Degrees up
// to 90 for a latitude and 180 for a longitude, minutes and seconds 0..59.
// Stores the fields as the location page would (hemisphere / side 1 for
// south / east).
bool ParseLatitude(const std::string& text, SiteLocation& site);
bool ParseLongitude(const std::string& text, SiteLocation& site);

} // namespace qel
