#pragma once
// The cabinet's logbook as downloaded: daily records of 59 registers, each
// followed by that day's exceptional-event records of 12 registers. Words
// are host-order registers; 32-bit values are two registers, high first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>

namespace qel {

inline constexpr size_t kDailyRecordWords = 59;
inline constexpr size_t kEventRecordWords = 12;
inline constexpr size_t kDailyValueCount = 27;
inline constexpr int kMaxEventsPerDay = 20;
// Cabinets of this version store the last daily value as a plain integer.
inline constexpr int kUnscaledLastValueVersion = 260;
// 25 December 1999 00:00: earlier time stamps cannot come from a working
// cabinet; they are raised to it and mark the logbook corrupt.
inline constexpr int64_t kLogTimeFloor = 946080000;

struct DailyRecord {
  uint32_t date = 0; // seconds since 1970, cabinet local time
  // Measured values 1 to 27 (index 0 is value 1), thousandths applied.
  std::array<double, kDailyValueCount> values{};
  double last = 0;        // the value after them (words 56..57)
  int16_t eventCount = 0; // event records that follow
};

struct EventRecord {
  uint16_t code = 0;
  int32_t start = 0; // seconds since 1970, cabinet local time; < 0 counts as 0
  int32_t end = 0;
  double value = 0;
  int16_t exceedances = 0;
  double minimum = 0;
  double maximum = 0;
};

// `words` must hold kDailyRecordWords registers.
DailyRecord DecodeDailyRecord(const uint16_t* words, int deviceVersion);
// `words` must hold kEventRecordWords registers.
EventRecord DecodeEventRecord(const uint16_t* words);

// The export name of an event code: "inconnu" for 0 and codes past 27.
const char* EventName(int code);

// An event seen once has no end of its own: its end is neither shown nor
// checked.
inline bool EventEndShown(const EventRecord& e) {
  return e.exceedances != 1;
}

// The cabinet's wall-clock fields of a logbook time stamp (the stamp counts
// the cabinet's local time as if it were UTC), the floor applied. Sets
// `*corrupt` when the stamp was below the floor. Independent of the PC's
// time zone.
std::tm CabinetTime(int64_t seconds, bool* corrupt = nullptr);
// CabinetTime as "%d/%m/%y  %H:%M:%S".
std::string CabinetTimeText(int64_t seconds);

class LogbookVisitor {
public:
  virtual ~LogbookVisitor() = default;
  virtual void OnDailyRecord(const DailyRecord& record) = 0;
  virtual void OnEventRecord(const EventRecord& record) = 0;
};

struct LogbookWalk {
  bool corrupt = false;
  // A record ran past the registers read; the walk stopped before it.
  bool truncated = false;
  size_t dailyRecords = 0;
  size_t eventRecords = 0;
};

// Walks the logbook record by record, handing each decoded record to
// `visitor`. A corrupt logbook is still walked to its end, except after an
// impossible event count or a record cut short by the end of `registers`.
LogbookWalk WalkLogbook(std::span<const uint16_t> registers, int deviceVersion,
                        LogbookVisitor& visitor);

} // namespace qel
