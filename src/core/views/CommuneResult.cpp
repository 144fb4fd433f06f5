/*
 * Turns a search line into the result the location page lists, decoding the coordinates once.
 */
#include "views/CommuneResult.h"

#include "views/CommuneText.h"
#include "views/HomeSummary.h"

namespace qel {

CommuneResult CommuneResult::FromLine(const CLine& line) {
  CommuneResult r;
  r.commune = line.name;
  r.departement = line.firstField;
  r.latitude = line.Latitude();
  r.longitude = line.Longitude();
  // Built once here, the capitalised "NAME (DÉPARTEMENT)" list entry.
  r.listText = UpperCaseCp1252(line.name + " (" + line.firstField + ")");
  return r;
}

std::string CommuneResult::LatitudeText() const {
  const Dms& d = latitude;
  return CoordinateText(d.degrees, d.minutes, d.seconds, d.negative ? 'S' : 'N');
}

std::string CommuneResult::LongitudeText() const {
  const Dms& d = longitude;
  return CoordinateText(d.degrees, d.minutes, d.seconds, d.negative ? 'O' : 'E');
}

} // namespace qel
