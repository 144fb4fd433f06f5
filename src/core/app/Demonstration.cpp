/*
 * Fills a record for demonstration: it starts from the defaults, then sets the identity and
 * location texts, the coordinates, the lamp types, a unit power and one period of each kind.
 * LocalMidnight turns a calendar date into local midnight as seconds through mktime. It sets
 * tm_isdst to -1 so that mktime decides daylight saving itself.
 */
#include "app/Demonstration.h"

#include <ctime>

#include "config/Defaults.h"

namespace qel {

namespace {
uint32_t LocalMidnight(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_isdst = -1;
  return static_cast<uint32_t>(std::mktime(&tm));
}
} // namespace

void MakeDemonstrationConfiguration(ConfigRecord& rec) {
  ResetToDefaults(rec);
  rec.SetCabinetId("ARMOIRE-12");
  rec.SetDeviceName("KAVRO12");
  rec.SetSiteNote("Place de la Mairie");
  rec.SetCommune("Besan\xE7on");
  rec.SetDepartement("25 - Doubs");
  rec.SetConfigNameFromTitle("Demonstration.qid");
  rec.latDeg = 47;
  rec.latMin = 14;
  rec.latSec = 16;
  rec.latSouth = 0;
  rec.lonDeg = 6;
  rec.lonMin = 1;
  rec.lonSec = 27;
  rec.lonEast = 1; // east, as the location page stores it (the clock counts only 1 as east)
  // 0x5 sets bits 0 and 2, which select the first and third entries of the lamp catalogue.
  rec.lampTypeMask = 0x5;
  rec.SetUnitPower(1, 3000);
  const uint32_t christmas = LocalMidnight(2025, 12, 24);
  rec.devicePeriods[0] = {1, christmas, christmas, 1};
  rec.contactorPeriods[0] = {1, LocalMidnight(2025, 12, 1), LocalMidnight(2025, 12, 1),
                             LocalMidnight(2026, 1, 6), 1};
}

} // namespace qel
