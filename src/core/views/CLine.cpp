/*
 * Splits a municipality list line on tabs, keeps the fields the program uses and decodes the
 * packed coordinates into degrees, minutes and seconds for display.
 */
#include "views/CLine.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "views/HomeSummary.h"

namespace qel {

// The sign is handled here because from_chars rejects a leading '+'. Example: "-1234512" gives
// seconds 12, minutes 45, degrees 123 and negative.
Dms DecodeDms(std::string_view field) {
  bool minus = false;
  if (!field.empty() && (field[0] == '-' || field[0] == '+')) {
    minus = field[0] == '-';
    field.remove_prefix(1);
  }
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
  // Overflow, trailing characters or nothing after the sign read as 0, which is never negative.
  if (ec != std::errc() || end != field.data() + field.size() || field.empty()) n = 0;
  if (minus) n = -n;
  // Remainders and quotients truncate toward zero; the magnitudes are
  // what is shown. Degrees are not taken modulo 100: the Pacific
  // municipalities lie beyond 100 degrees of longitude.
  Dms d;
  d.seconds = static_cast<int>(std::llabs(n % 100));
  d.minutes = static_cast<int>(std::llabs((n % 10000) / 100));
  d.degrees = static_cast<int>(std::llabs(n / 10000));
  d.negative = n < 0;
  return d;
}

// Consecutive tabs give empty fields and a trailing tab a final empty one; empty text gives one
// empty field. Fields past the eighteenth are kept.
CLine CLine::Parse(std::string_view text) {
  CLine line;
  line.fields.reserve(kCommuneLineFields);
  size_t start = 0;
  for (;;) {
    const size_t tab = text.find('\t', start);
    // With npos as the count, substr takes the rest of the line.
    line.fields.emplace_back(text.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (line.fields.size() >= kCommuneLineFields) {
    line.firstField = line.fields[0];
    line.name = line.fields[6];
    line.longitudeText = line.fields[13];
    line.latitudeText = line.fields[14];
  }
  return line;
}

std::string CLine::LatitudeText() const {
  const Dms d = Latitude();
  return CoordinateText(d.degrees, d.minutes, d.seconds, d.negative ? 'S' : 'N');
}

std::string CLine::LongitudeText() const {
  const Dms d = Longitude();
  // 'O' stands for West.
  return CoordinateText(d.degrees, d.minutes, d.seconds, d.negative ? 'O' : 'E');
}

} // namespace qel
