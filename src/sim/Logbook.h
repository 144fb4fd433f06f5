#pragma once
// The cabinet's logbook as registers: for each simulated day a daily
// record of 59 registers (date, 27 values in thousandths, one more value,
// event count) followed by that day's event records of 12 registers.
//
// The daily values, in the order of the program's export: mean voltages
// (V), mean currents (A), mean power factors, mean powers (kW), active
// energies (kWh), reactive energies (kvarh) of the three phases; minimum
// and maximum voltages (V); hours lit, hours at nominal and at reduced
// power; then the cabinet's running hours (a plain count on version 260).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qelsim {

struct LogbookOptions {
  int days = 30;           // 0..kMaxLogbookDays
  int maxEventsPerDay = 3; // 0..20
  uint32_t seed = 1;
  bool corrupt = false; // second day dated 0, last day announcing 21 events
  uint16_t version = 260;
  // When 0 or more: the logbook is exactly this many registers (as many
  // days as it takes, the last record cut short), whatever `days` says.
  int registers = -1;

  bool operator==(const LogbookOptions&) const = default;
};

inline constexpr int kDailyRegisters = 59;
inline constexpr int kEventRegisters = 12;
// The largest logbook the program can hold (its 640 KiB buffer).
inline constexpr size_t kMaxLogbookRegisters = 327680;
// Enough days, without events, to fill that buffer.
inline constexpr int kMaxLogbookDays = 5555;

// The logbook of the days before `todayMidnight` (cabinet wall-clock
// seconds), oldest first.
std::vector<uint16_t> GenerateLogbook(const LogbookOptions& options, int64_t todayMidnight);

using LogbookImage = std::shared_ptr<const std::vector<uint16_t>>;

// One image for every cabinet given the same options on the same day: made
// at the first cabinet's first demand, kept while a cabinet holds it (a
// simulator of 247 cabinets holds one logbook, not 247).
LogbookImage SharedLogbook(const LogbookOptions& options, int64_t todayMidnight);

// A cabinet's logbook: the shared image, made when first read; cleared by
// the cabinet's own command without touching the others'.
class CabinetLogbook {
public:
  CabinetLogbook(const LogbookOptions& options, int64_t todayMidnight)
      : options_(options), today_(todayMidnight) {}
  const std::vector<uint16_t>& Registers() const;
  void Clear();

private:
  LogbookOptions options_;
  int64_t today_;
  bool cleared_ = false;
  mutable LogbookImage image_;
};

} // namespace qelsim
