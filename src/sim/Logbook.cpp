/*
 * Builds the simulated logbook register image and shares it between cabinets. GenerateLogbook
 * writes one daily record per day, oldest first, each followed by that day's events, from a seeded
 * generator. SharedLogbook caches images by options and day under a mutex but keeps only weak
 * references, so an image lives while some CabinetLogbook holds it. CabinetLogbook fetches its
 * image on first read and lets go of it on Clear.
 */
#include "Logbook.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>
#include <random>

namespace qelsim {
namespace {

constexpr double kPi = 3.14159265358979323846;

// High word first.
void Put32(std::vector<uint16_t>& out, uint32_t v) {
  out.push_back(static_cast<uint16_t>(v >> 16));
  out.push_back(static_cast<uint16_t>(v & 0xFFFF));
}

// A value in thousandths, as the logbook stores it.
void PutMilli(std::vector<uint16_t>& out, double v) {
  // Going through int32_t stores negatives as 32-bit two's complement: -1.5 becomes -1500, which
  // is 0xFFFFFA24.
  Put32(out, static_cast<uint32_t>(static_cast<int32_t>(std::llround(v * 1000))));
}

// Hours between dusk and dawn in France on the day of `date`: about 15.6 h
// at the winter solstice, 8.4 h at the summer one.
double NightHours(int64_t date) {
  const std::time_t t = static_cast<std::time_t>(date);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // The cosine peaks when tm_yday + 10 reaches 365.25, near 21 December, giving 15.6 h. Half a
  // year later it gives 8.4 h.
  return 12.0 + 3.6 * std::cos(2 * kPi * (tm.tm_yday + 10) / 365.25);
}

} // namespace

std::vector<uint16_t> GenerateLogbook(const LogbookOptions& options, int64_t todayMidnight) {
  std::mt19937 rng(options.seed);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const bool bySize = options.registers >= 0;
  // In days mode size stays 0 and is not used.
  const size_t size =
      std::min<size_t>(bySize ? static_cast<size_t>(options.registers) : 0, kMaxLogbookRegisters);
  // Every day takes at least a daily record: this many days always fill `size`.
  const int days = bySize ? static_cast<int>(size / kDailyRegisters) + 1
                          : std::clamp(options.days, 0, kMaxLogbookDays);
  const int maxEvents = std::clamp(options.maxEventsPerDay, 0, 20);
  double runningHours = 15000 + uniform(0, 5000);
  std::vector<uint16_t> out;
  // In size mode, generation stops as soon as the target size is reached.
  for (int d = 0; d < days && !(bySize && out.size() >= size); ++d) {
    const bool last = d == days - 1;
    // Day d lies (days − d) days before todayMidnight, so the last day is yesterday.
    const int64_t date = todayMidnight - int64_t{86400} * (days - d);
    Put32(out, options.corrupt && d == 1 ? 0u : static_cast<uint32_t>(date));
    const double lit = NightHours(date) + uniform(-10, 10) / 100.0;
    const double reduced = lit * 0.35; // the night's reduced-power interval
    const double nominal = lit - reduced;
    double volts[3], amps[3], cosPhi[3];
    for (int p = 0; p < 3; ++p) {
      volts[p] = 230 + uniform(-40, 40) / 10.0;
      amps[p] = 11.5 + 0.4 * p + uniform(-50, 50) / 100.0;
      cosPhi[p] = 0.9 + uniform(-20, 30) / 1000.0;
    }
    double kw[3];
    for (int p = 0; p < 3; ++p)
      PutMilli(out, volts[p]);
    for (int p = 0; p < 3; ++p)
      PutMilli(out, amps[p]);
    for (int p = 0; p < 3; ++p)
      PutMilli(out, cosPhi[p]);
    for (int p = 0; p < 3; ++p) {
      kw[p] = volts[p] * amps[p] * cosPhi[p] / 1000;
      PutMilli(out, kw[p]);
    }
    // The reduced-power interval counts as 70% of a full hour.
    const double hoursAtFull = nominal + 0.7 * reduced;
    for (int p = 0; p < 3; ++p)
      PutMilli(out, kw[p] * hoursAtFull); // kWh
    for (int p = 0; p < 3; ++p)
      PutMilli(out, kw[p] * hoursAtFull * std::tan(std::acos(cosPhi[p]))); // kvarh
    for (int p = 0; p < 3; ++p)
      PutMilli(out, volts[p] - uniform(20, 80) / 10.0);
    for (int p = 0; p < 3; ++p)
      PutMilli(out, volts[p] + uniform(20, 80) / 10.0);
    PutMilli(out, lit);
    PutMilli(out, nominal);
    PutMilli(out, reduced);
    // The running hours: a plain count on version 260, thousandths otherwise.
    runningHours += lit;
    if (options.version == 260)
      Put32(out, static_cast<uint32_t>(std::llround(runningHours)));
    else
      PutMilli(out, runningHours);
    const int events = uniform(0, maxEvents);
    // The 21 takes the place of the event count and no events follow. The record still keeps all
    // 59 registers.
    if (options.corrupt && last) {
      out.push_back(21); // impossible count: the reader stops here
      break;
    }
    out.push_back(static_cast<uint16_t>(events));
    for (int e = 0; e < events; ++e) {
      // Events start between 18:00 and midnight of their day.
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
  // At least size/59 + 1 full days were written, so this only truncates; it never pads. A size of
  // 0 gives an empty logbook.
  if (bySize) out.resize(size);
  // In days mode, 5555 days with events can exceed the buffer, so the image is cut to fit.
  if (out.size() > kMaxLogbookRegisters) out.resize(kMaxLogbookRegisters);
  return out;
}

LogbookImage SharedLogbook(const LogbookOptions& options, int64_t todayMidnight) {
  struct Kept {
    LogbookOptions options;
    int64_t today;
    std::weak_ptr<const std::vector<uint16_t>> image;
  };
  static std::mutex mutex;
  static std::vector<Kept> kept;
  std::lock_guard lock(mutex);
  // An entry with the same key but an expired image is skipped, and a new image is built.
  for (const Kept& k : kept)
    if (k.options == options && k.today == todayMidnight)
      if (LogbookImage image = k.image.lock()) return image;
  auto image =
      std::make_shared<const std::vector<uint16_t>>(GenerateLogbook(options, todayMidnight));
  // Expired entries are pruned only when a new image is made.
  std::erase_if(kept, [](const Kept& k) { return k.image.expired(); });
  kept.push_back({options, todayMidnight, image});
  return image;
}

const std::vector<uint16_t>& CabinetLogbook::Registers() const {
  static const std::vector<uint16_t> kEmpty;
  // A cleared cabinet gets the static empty vector, while other cabinets keep the shared image.
  if (cleared_) return kEmpty;
  // image_ is mutable so the lazy fetch can happen inside this const method.
  if (!image_) image_ = SharedLogbook(options_, today_);
  return *image_;
}

void CabinetLogbook::Clear() {
  cleared_ = true;
  image_.reset();
}

} // namespace qelsim
