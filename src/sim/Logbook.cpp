#include "Logbook.h"

#include <algorithm>
#include <random>

namespace qelsim {
namespace {

void Put32(std::vector<uint16_t>& out, uint32_t v) {
  out.push_back(static_cast<uint16_t>(v >> 16));
  out.push_back(static_cast<uint16_t>(v & 0xFFFF));
}

} // namespace

std::vector<uint16_t> GenerateLogbook(const LogbookOptions& options, int64_t todayMidnight) {
  std::mt19937 rng(options.seed);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int days = std::clamp(options.days, 0, 1000);
  const int maxEvents = std::clamp(options.maxEventsPerDay, 0, 20);
  std::vector<uint16_t> out;
  for (int d = 0; d < days; ++d) {
    const bool last = d == days - 1;
    const int64_t date = todayMidnight - int64_t{86400} * (days - d);
    Put32(out, options.corrupt && d == 1 ? 0u : static_cast<uint32_t>(date));
    // Values in thousandths: mean voltages, hours of operation, energies...
    for (int v = 0; v < 27; ++v) {
      const int base = v < 3 ? 230000 : v < 6 ? 12000 : v < 9 ? 11500 : 2500000;
      Put32(out, static_cast<uint32_t>(base + uniform(-2000, 2000)));
    }
    // The 28th value: a plain count on version 260, thousandths otherwise.
    Put32(out, static_cast<uint32_t>(options.version == 260 ? 600 + d : (600 + d) * 1000));
    const int events = uniform(0, maxEvents);
    if (options.corrupt && last) {
      out.push_back(21); // impossible count: the reader stops here
      break;
    }
    out.push_back(static_cast<uint16_t>(events));
    for (int e = 0; e < events; ++e) {
      const int64_t start = date + 18 * 3600 + uniform(0, 6 * 3600);
      out.push_back(static_cast<uint16_t>(uniform(1, 27)));
      Put32(out, static_cast<uint32_t>(start));
      Put32(out, static_cast<uint32_t>(start + uniform(60, 3600)));
      Put32(out, static_cast<uint32_t>(uniform(200000, 260000)));
      out.push_back(static_cast<uint16_t>(uniform(1, 9)));
      Put32(out, static_cast<uint32_t>(uniform(190000, 220000)));
      Put32(out, static_cast<uint32_t>(uniform(240000, 265000)));
    }
  }
  if (out.size() > kMaxLogbookRegisters) out.resize(kMaxLogbookRegisters);
  return out;
}

} // namespace qelsim
