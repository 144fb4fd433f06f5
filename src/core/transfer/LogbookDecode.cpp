/*
 * Decodes the downloaded logbook registers into daily and event records and walks them in order
 * for a visitor. Time stamps below the floor and impossible layouts mark the logbook corrupt. Time
 * stamps become the cabinet's wall-clock fields without any shift for the PC's time zone.
 */
#include "transfer/LogbookDecode.h"

#include <algorithm>
#include <iterator>

#include "text/Format.h"

namespace qel {
namespace {

uint32_t Word32(const uint16_t* words) {
  // The high register comes first: the words {0x0001, 0x0002} give 0x00010002.
  return (static_cast<uint32_t>(words[0]) << 16) | words[1];
}

int32_t Signed32(const uint16_t* words) {
  return static_cast<int32_t>(Word32(words));
}

double Thousandths(const uint16_t* words) {
  return Signed32(words) * 0.001;
}

// Index = code; 0 is reserved and never shown.
constexpr const char* kEventNames[] = {
    "<RESERVED>",
    "JDB_BYPASS_ON_MAITRE",
    "JDB_BYPASS_ON_ESCLAVE1",
    "JDB_BYPASS_ON_ESCLAVE2",
    "JDB_ALARME_PLATINE_MAITRE",
    "JDB_ALARME_PLATINE_ESCLAVE1",
    "JDB_ALARME_PLATINE_ESCLAVE2",
    "JDB_DEPASSE_TENSION_MAITRE",
    "JDB_DEPASSE_TENSION_ESCLAVE1",
    "JDB_DEPASSE_TENSION_ESCLAVE2",
    "JDB_DEPASSE_COURANT_MAITRE 0",
    "JDB_DEPASSE_COURANT_ESCLAVE1",
    "JDB_DEPASSE_COURANT_ESCLAVE2",
    "JDB_DEPASSEMENT_COSPHI_MAITRE",
    "JDB_DEPASSEMENT_COSPHI_ESCLAVE1",
    "JDB_DEPASSEMENT_COSPHI_ESCLAVE2",
    "JDB_PAS_RECEPTION_RTC",
    "JDB_TEST_OU_FORCAGE_CLEF_PC",
    "JDB_MODIF_CONF",
    "JDB_PB_DEMARRAGE_MAITRE",
    "JDB_PB_DEMARRAGE_ESCLAVE1",
    "JDB_PB_DEMARRAGE_ESCLAVE2",
    "JDB_PB_CC_MAITRE",
    "JDB_PB_CC_ESC1",
    "JDB_PB_CC_ESC2",
    "JDB_PB_SURCHARGE_MAITRE",
    "JDB_PB_SURCHARGE_ESC1",
    "JDB_PB_SURCHARGE_ESC2",
};
constexpr int kLastEventCode = 27;
// Keeps the name table and the last valid code in step.
static_assert(std::size(kEventNames) == kLastEventCode + 1);

bool BelowFloor(int64_t seconds) {
  return seconds < kLogTimeFloor;
}

} // namespace

DailyRecord DecodeDailyRecord(const uint16_t* words, int deviceVersion) {
  DailyRecord r;
  // The date is in words 0–1, the 27 values in words 2–55, the last value in 56–57 and the event
  // count in 58.
  r.date = Word32(words);
  for (size_t i = 0; i < kDailyValueCount; ++i)
    r.values[i] = Thousandths(words + 2 + 2 * i);
  // Version 260 stores the last value unscaled; every other version stores it in thousandths.
  r.last = deviceVersion == kUnscaledLastValueVersion ? static_cast<double>(Signed32(words + 56))
                                                      : Thousandths(words + 56);
  r.eventCount = static_cast<int16_t>(words[58]);
  return r;
}

EventRecord DecodeEventRecord(const uint16_t* words) {
  EventRecord e;
  e.code = words[0];
  // A negative stamp becomes 0, which is below the floor and so marks the walk corrupt.
  e.start = std::max(Signed32(words + 1), 0);
  e.end = std::max(Signed32(words + 3), 0);
  e.value = Thousandths(words + 5);
  e.exceedances = static_cast<int16_t>(words[7]);
  e.minimum = Thousandths(words + 8);
  e.maximum = Thousandths(words + 10);
  return e;
}

const char* EventName(int code) {
  return code >= 1 && code <= kLastEventCode ? kEventNames[code] : "inconnu";
}

std::tm CabinetTime(int64_t seconds, bool* corrupt) {
  if (BelowFloor(seconds)) {
    seconds = kLogTimeFloor;
    if (corrupt) *corrupt = true;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // gmtime_r splits the stamp with no time-zone shift, since the stamp already counts the
  // cabinet's local time.
  gmtime_r(&t, &tm);
  tm.tm_isdst = -1; // the fields are the cabinet's local wall clock
  return tm;
}

std::string CabinetTimeText(int64_t seconds) {
  return FormatTime("%d/%m/%y  %H:%M:%S", CabinetTime(seconds));
}

LogbookWalk WalkLogbook(std::span<const uint16_t> registers, int deviceVersion,
                        LogbookVisitor& visitor) {
  LogbookWalk walk;
  const size_t count = registers.size();
  size_t position = 0;
  while (position < count) {
    // A daily record cut off by the end of the registers stops the walk before it is decoded.
    if (count - position < kDailyRecordWords) {
      walk.corrupt = walk.truncated = true;
      break;
    }
    const DailyRecord day = DecodeDailyRecord(registers.data() + position, deviceVersion);
    position += kDailyRecordWords;
    // Each record reaches the visitor before it is checked, so a corrupt record is still exported.
    visitor.OnDailyRecord(day);
    ++walk.dailyRecords;
    if (day.date == 0 || BelowFloor(day.date) || day.values[0] < -100.0) walk.corrupt = true;
    // An impossible count means the registers that follow cannot be placed, so the walk stops,
    // marked corrupt but not truncated.
    if (day.eventCount < 0 || day.eventCount > kMaxEventsPerDay) {
      walk.corrupt = true;
      break;
    }
    // A day with 2 events takes 59 + 2 × 12 = 83 registers.
    for (int i = 0; i < day.eventCount; ++i) {
      if (count - position < kEventRecordWords) {
        walk.corrupt = walk.truncated = true;
        return walk;
      }
      const EventRecord event = DecodeEventRecord(registers.data() + position);
      position += kEventRecordWords;
      visitor.OnEventRecord(event);
      ++walk.eventRecords;
      if (BelowFloor(event.start) || (EventEndShown(event) && BelowFloor(event.end)))
        walk.corrupt = true;
    }
  }
  return walk;
}

} // namespace qel
