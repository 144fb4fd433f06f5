// The simulated logbook's daily values, read in the order of the
// program's export columns, and logbooks of an exact size.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "Logbook.h"

using namespace qelsim;

namespace {

constexpr int64_t kMidnight = 1700000000 / 86400 * 86400; // 14/11/2023

int32_t Signed32(const std::vector<uint16_t>& log, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(log[at]) << 16 | log[at + 1]);
}

struct Day {
  uint32_t date;
  double v[27]; // values 1..27
  int32_t last;
};

// The daily records of a logbook without events.
std::vector<Day> Days(const std::vector<uint16_t>& log) {
  std::vector<Day> days;
  for (size_t pos = 0; pos + kDailyRegisters <= log.size(); pos += kDailyRegisters) {
    Day d{};
    d.date = static_cast<uint32_t>(Signed32(log, pos));
    for (int i = 0; i < 27; ++i)
      d.v[i] = Signed32(log, pos + 2 + 2 * static_cast<size_t>(i)) * 0.001;
    d.last = Signed32(log, pos + 56);
    EXPECT_EQ(log[pos + 58], 0);
    days.push_back(d);
  }
  return days;
}

int Month(uint32_t date) {
  const std::time_t t = date;
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm.tm_mon + 1;
}

} // namespace

TEST(LogbookModel, DailyValuesArePlausibleInTheExportOrder) {
  const auto log = GenerateLogbook(LogbookOptions{400, 0, 3, false, 260}, kMidnight);
  const std::vector<Day> days = Days(log);
  ASSERT_EQ(days.size(), 400u);
  double winter = 0, summer = 24;
  for (size_t i = 0; i < days.size(); ++i) {
    const Day& d = days[i];
    SCOPED_TRACE(i);
    for (int p = 0; p < 3; ++p) {
      const double volts = d.v[p], amps = d.v[3 + p], cosPhi = d.v[6 + p], kw = d.v[9 + p];
      EXPECT_NEAR(volts, 230, 6);     // mean voltage (V); value 1 never below -100
      EXPECT_NEAR(amps, 12, 2);       // mean current (A)
      EXPECT_NEAR(cosPhi, 0.9, 0.04); // power factor
      EXPECT_NEAR(kw, volts * amps * cosPhi / 1000, 0.002);
      const double kwh = d.v[12 + p], kvarh = d.v[15 + p];
      EXPECT_GT(kwh, kw * 0.8 * d.v[25]); // at least the nominal hours' energy
      EXPECT_LT(kwh, kw * d.v[24]);       // at most full power all night
      EXPECT_NEAR(kvarh / kwh, std::tan(std::acos(cosPhi)), 0.01);
      EXPECT_LT(d.v[18 + p], volts); // minimum voltage (not exported)
      EXPECT_GT(d.v[21 + p], volts); // maximum voltage
    }
    EXPECT_NEAR(d.v[25] + d.v[26], d.v[24], 0.0021); // nominal + reduced = lit
    EXPECT_GT(d.v[25], d.v[26]);
    if (i > 0) {
      EXPECT_EQ(d.date, days[i - 1].date + 86400);
      // Running hours, a plain count on version 260, grow by the night.
      EXPECT_NEAR(d.last - days[i - 1].last, d.v[24], 1.0);
    }
    if (Month(d.date) == 12) winter = std::max(winter, d.v[24]);
    if (Month(d.date) == 6) summer = std::min(summer, d.v[24]);
  }
  EXPECT_GT(winter, 15.0);
  EXPECT_LT(summer, 9.0);
  // Other versions keep the running hours in thousandths.
  const auto other = Days(GenerateLogbook(LogbookOptions{2, 0, 3, false, 0x105}, kMidnight));
  EXPECT_NEAR(other[1].last - other[0].last, other[1].v[24] * 1000, 1000);
}

TEST(LogbookModel, SameSeedSameLogbook) {
  const LogbookOptions a{20, 5, 42, false, 260};
  EXPECT_EQ(GenerateLogbook(a, kMidnight), GenerateLogbook(a, kMidnight));
  LogbookOptions b = a;
  b.seed = 43;
  EXPECT_NE(GenerateLogbook(a, kMidnight), GenerateLogbook(b, kMidnight));
}

TEST(LogbookModel, ExactSizeUpToTheProgramsBuffer) {
  for (const int size : {0, 1, 121, 327680}) {
    SCOPED_TRACE(size);
    LogbookOptions o{3, 20, 1, false, 260};
    o.registers = size;
    const auto log = GenerateLogbook(o, kMidnight);
    ASSERT_EQ(log.size(), static_cast<size_t>(size));
    if (size < kDailyRegisters) continue;
    // Whole days, oldest first, ending before today.
    const uint32_t first = static_cast<uint32_t>(Signed32(log, 0));
    EXPECT_EQ(first % 86400, 0u);
    EXPECT_LT(first, kMidnight);
    EXPECT_GT(first, 946080000u); // above the program's time floor
  }
  // A full buffer without events: every record a day, the last one cut.
  LogbookOptions full{3, 0, 1, false, 260};
  full.registers = static_cast<int>(kMaxLogbookRegisters);
  const auto days = Days(GenerateLogbook(full, kMidnight));
  ASSERT_EQ(days.size(), kMaxLogbookRegisters / kDailyRegisters);
  EXPECT_EQ(days.back().date, days.front().date + 86400 * (days.size() - 1));
  EXPECT_LT(days.back().date, kMidnight);
}
