#pragma once
// A municipality found by the search, as the location page lists it and
// takes it: name, département text and coordinates.
#include <string>

#include "views/CLine.h"

namespace qel {

struct CommuneResult {
  std::string commune;     // field 6, Windows-1252
  std::string departement; // field 0, Windows-1252
  Dms latitude, longitude;
  // "NAME (DÉPARTEMENT)" in capitals, Windows-1252: the list entry.
  std::string listText;

  static CommuneResult FromLine(const CLine& line);
  // "43°45'12\" N" and "06°01'27\" E" (UTF-8).
  std::string LatitudeText() const;
  std::string LongitudeText() const;
};

} // namespace qel
