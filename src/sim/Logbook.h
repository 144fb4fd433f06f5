#pragma once
// The cabinet's logbook as registers: for each simulated day a daily
// record of 59 registers (date, 27 values in thousandths, one more value,
// event count) followed by that day's event records of 12 registers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qelsim {

struct LogbookOptions {
  int days = 30;           // 0..1000
  int maxEventsPerDay = 3; // 0..20
  uint32_t seed = 1;
  bool corrupt = false; // second day dated 0, last day announcing 21 events
  uint16_t version = 260;
};

inline constexpr int kDailyRegisters = 59;
inline constexpr int kEventRegisters = 12;
// The largest logbook the program can hold (its 640 KiB buffer).
inline constexpr size_t kMaxLogbookRegisters = 327680;

// The logbook of the days before `todayMidnight` (cabinet wall-clock
// seconds), oldest first.
std::vector<uint16_t> GenerateLogbook(const LogbookOptions& options, int64_t todayMidnight);

} // namespace qelsim
