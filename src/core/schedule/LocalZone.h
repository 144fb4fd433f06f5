#pragma once
// The process time zone (TZ) for the engine's day-by-day loops: the zone's
// offset changes are found once with the C library and kept per thread, so
// that the local fields of an instant, the instant of local fields and the
// standard-time offset cost a table look-up instead of the C library's
// time-zone code. Every answer equals what localtime_r and mktime give;
// where the C library's answer depends on more than the table (a local time
// repeated or skipped by a clock change) the C library is asked.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "schedule/LocalTime.h"

namespace qel {

// Local calendar fields of an instant.
struct LocalFields {
  int year = 1970;
  int month = 1; // 1..12
  int day = 1;   // 1..31
  int hour = 0, minute = 0, second = 0;
  int weekday = 4; // Sunday = 0
};

class LocalZone {
public:
  // The zone of this thread, rebuilt when TZ has changed since the last
  // call (TZ is read once per call: call it once per loop turn, not per
  // field).
  static LocalZone& Current();

  // localtime_r's fields.
  LocalFields Fields(std::time_t t);
  // mktime of these fields with daylight saving decided by the zone; out of
  // range fields roll over. `primeStandard` (when non-zero) is the instant
  // whose StandardOffset the caller computed just before through the C
  // library: mktime's answer for a local time repeated or skipped by a clock
  // change depends on its previous call, which is repeated before asking it.
  std::time_t MakeLocal(int year, int month, int day, int hour, int minute, int second,
                        std::time_t primeStandard = 0);
  // StandardOffset of LocalTime.h.
  int32_t StandardOffset(std::time_t t);

private:
  struct Span {
    int64_t from = 0; // first second of the span
    int32_t offset = 0;
    bool dst = false;
    // For a daylight-saving span: the offset of the standard time mktime
    // finds around any instant of it (0 = not worked out yet, -1 = none,
    // 1 = `standard` holds it).
    int8_t nearKnown = 0;
    int32_t standard = 0;
  };
  // The standard offset around daylight-saving span i, when the same for
  // every instant of it.
  bool NearStandard(size_t i, int32_t& offset);
  // The span holding t; false when t lies outside what the table may cover.
  bool Find(int64_t t, size_t& index);
  void Cover(int64_t lo, int64_t hi);
  // The unique instant whose local fields give `local` seconds, when no
  // offset change lies within a day of it.
  bool SolveUnique(int64_t local, int64_t& t, size_t& index);
  int64_t SpanEnd(size_t i) const;

  std::string tz_;
  bool tzSet_ = false;
  std::vector<Span> spans_;
  int64_t lo_ = 0, hi_ = 0; // covered seconds [lo_, hi_)
  size_t hint_ = 0;
  // The calendar date of the last local day converted.
  int64_t lastDays_ = INT64_MIN;
  LocalDate lastDate_;
};

} // namespace qel
