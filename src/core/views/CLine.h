#pragma once
// One line of the municipality list: its tab-separated fields and the four
// the program uses. Field 0 is the text shown beside the name (the
// département), field 6 the name, fields 13 and 14 the longitude and the
// latitude as signed degrees*10000 + minutes*100 + seconds (negative: West,
// South). Texts are Windows-1252 bytes.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

inline constexpr size_t kCommuneLineFields = 18;

// A coordinate in degrees, minutes and seconds; `negative` is West or South.
struct Dms {
  int degrees = 0, minutes = 0, seconds = 0;
  bool negative = false;
  bool operator==(const Dms&) const = default;
};

// Decodes a field "degrees*10000 + minutes*100 + seconds" (decimal,
// optional sign; anything else reads as 0).
Dms DecodeDms(std::string_view field);

class CLine {
public:
  // Splits `text` (one line without its end) on tabs. A line with fewer
  // than 18 fields keeps them but has an empty name and coordinates.
  static CLine Parse(std::string_view text);

  std::vector<std::string> fields;
  std::string name;          // field 6
  std::string firstField;    // field 0
  std::string longitudeText; // field 13, as stored
  std::string latitudeText;  // field 14, as stored

  Dms Latitude() const { return DecodeDms(latitudeText); }
  Dms Longitude() const { return DecodeDms(longitudeText); }
  // "43°45'12\" N" / "01°23'45\" O" (UTF-8): two digits each, then the
  // letter N or S, E or O (ouest).
  std::string LatitudeText() const;
  std::string LongitudeText() const;
};

} // namespace qel
