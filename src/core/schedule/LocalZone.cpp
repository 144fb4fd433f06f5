#include "schedule/LocalZone.h"

#include <algorithm>
#include <cstdlib>

#include "schedule/LocalTime.h"

namespace qel {
namespace {

constexpr int64_t kDay = 86400;
// The table is scanned a day at a time: two offset changes less than a day
// apart that cancel each other would go unseen (no zone has any).
constexpr int64_t kStep = kDay;
// Beyond a day: offsets differ by up to 26 hours between zones' extremes.
constexpr int64_t kMargin = 2 * kDay;
// How far past a missing instant the table grows at once.
constexpr int64_t kGrowth = 400 * kDay;
// Instants the table may cover (years 1843 to 2223); others go to the C
// library every time.
constexpr int64_t kMin = -4'000'000'000LL;
constexpr int64_t kMax = 8'000'000'000LL;

// mktime's search for a time with the requested daylight-saving flag when
// the fields' own time has the other one (step and reach of its probes).
constexpr int64_t kProbeStride = 601200;
constexpr int64_t kProbeBound = 536454000 / 2 + kProbeStride;

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct Probe {
  int32_t offset = 0;
  bool dst = false;
  bool operator==(const Probe&) const = default;
};

bool ProbeAt(int64_t t, Probe& p) {
  const auto tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return false;
  p.offset = static_cast<int32_t>(tm.tm_gmtoff);
  p.dst = tm.tm_isdst > 0;
  return true;
}

} // namespace

LocalZone& LocalZone::Current() {
  thread_local LocalZone zone;
  const char* tz = std::getenv("TZ");
  const bool set = tz != nullptr;
  if (set != zone.tzSet_ || (set && zone.tz_ != tz) || zone.spans_.empty()) {
    tzset();
    zone.tzSet_ = set;
    zone.tz_ = set ? tz : "";
    zone.spans_.clear();
    zone.hint_ = 0;
  }
  return zone;
}

int64_t LocalZone::SpanEnd(size_t i) const {
  return i + 1 < spans_.size() ? spans_[i + 1].from : hi_;
}

void LocalZone::Cover(int64_t lo, int64_t hi) {
  Probe p;
  if (spans_.empty()) {
    if (!ProbeAt(lo, p)) return;
    spans_.push_back({lo, p.offset, p.dst});
    lo_ = lo;
    hi_ = lo + 1;
  }
  while (hi_ <= hi) {
    int64_t known = hi_ - 1; // last second known to belong to the last span
    const int64_t q = known + kStep;
    Probe atQ;
    if (!ProbeAt(q, atQ)) return;
    while (!(atQ == Probe{spans_.back().offset, spans_.back().dst})) {
      // The first second of (known, q] past the last span's value.
      const Probe last{spans_.back().offset, spans_.back().dst};
      int64_t a = known, b = q;
      while (b - a > 1) {
        const int64_t mid = a + (b - a) / 2;
        if (!ProbeAt(mid, p)) return;
        (p == last ? a : b) = mid;
      }
      if (!ProbeAt(b, p)) return;
      spans_.push_back({b, p.offset, p.dst});
      known = b;
    }
    hi_ = q + 1;
  }
  while (lo_ > lo) {
    int64_t known = lo_; // first second known to belong to the first span
    const int64_t q = known - kStep;
    Probe atQ;
    if (!ProbeAt(q, atQ)) return;
    while (!(atQ == Probe{spans_.front().offset, spans_.front().dst})) {
      // The first second of (q, known] holding the first span's value.
      const Probe first{spans_.front().offset, spans_.front().dst};
      int64_t a = q, b = known;
      while (b - a > 1) {
        const int64_t mid = a + (b - a) / 2;
        if (!ProbeAt(mid, p)) return;
        (p == first ? b : a) = mid;
      }
      spans_.front().from = b;
      if (!ProbeAt(a, p)) return;
      spans_.insert(spans_.begin(), Span{a, p.offset, p.dst});
      ++hint_;
      known = a;
    }
    spans_.front().from = q;
    lo_ = q;
  }
}

bool LocalZone::Find(int64_t t, size_t& index) {
  if (t < kMin || t > kMax) return false;
  if (spans_.empty() || t < lo_ || t >= hi_) {
    const int64_t lo = spans_.empty() ? t - kGrowth : std::min(lo_, t - kGrowth);
    const int64_t hi = spans_.empty() ? t + kGrowth : std::max(hi_, t + kGrowth);
    Cover(std::max(lo, kMin - kGrowth), std::min(hi, kMax + kGrowth));
    if (spans_.empty() || t < lo_ || t >= hi_) return false;
  }
  if (hint_ < spans_.size() && spans_[hint_].from <= t && t < SpanEnd(hint_)) {
    index = hint_;
    return true;
  }
  const auto it = std::upper_bound(spans_.begin(), spans_.end(), t,
                                   [](int64_t v, const Span& s) { return v < s.from; });
  index = static_cast<size_t>(it - spans_.begin()) - 1;
  hint_ = index;
  return true;
}

bool LocalZone::NearStandard(size_t i, int32_t& offset) {
  Span& s = spans_[i];
  if (s.nearKnown == 0) {
    // mktime's probes step by kProbeStride from the instant outwards; the
    // first one out of the span lands within a stride of its ends. When
    // the spans on both sides are standard time with one offset and at
    // least a stride long, that offset is the answer wherever the probes
    // start.
    // Both neighbours must be in the table first.
    if (i == 0 || i + 1 >= spans_.size()) return false;
    s.nearKnown = -1;
    {
      const Span& before = spans_[i - 1];
      const Span& after = spans_[i + 1];
      if (!before.dst && !after.dst && before.offset == after.offset &&
          s.from - before.from >= kProbeStride && SpanEnd(i + 1) - after.from >= kProbeStride) {
        s.nearKnown = 1;
        s.standard = before.offset;
      }
    }
  }
  offset = s.standard;
  return s.nearKnown == 1;
}

LocalFields LocalZone::Fields(std::time_t t) {
  LocalFields f;
  size_t i = 0;
  if (!Find(t, i)) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
  }
  const int64_t local = static_cast<int64_t>(t) + spans_[i].offset;
  const int64_t days = FloorDiv(local, kDay);
  const auto seconds = static_cast<int>(local - days * kDay);
  if (days != lastDays_) {
    lastDate_ = CivilFromDays(days);
    lastDays_ = days;
  }
  const LocalDate& d = lastDate_;
  f.year = d.year;
  f.month = d.month;
  f.day = d.day;
  f.weekday = d.weekday;
  f.hour = seconds / 3600;
  f.minute = seconds / 60 % 60;
  f.second = seconds % 60;
  return f;
}

bool LocalZone::SolveUnique(int64_t local, int64_t& t, size_t& index) {
  if (hint_ < spans_.size()) {
    // Most often the answer lies well inside the span of the last look-up.
    const int64_t guess = local - spans_[hint_].offset;
    if (guess - kMargin >= spans_[hint_].from && guess + kMargin < SpanEnd(hint_)) {
      t = guess;
      index = hint_;
      return true;
    }
  }
  size_t i = 0;
  // Every instant looked at below lies within four days of `local`: covered
  // first, so that the spans stay where they are.
  if (!Find(local - 2 * kMargin, i) || !Find(local + 2 * kMargin, i)) return false;
  if (!Find(local, i)) return false;
  int64_t guess = local - spans_[i].offset;
  for (int round = 0; round < 3; ++round) {
    if (!Find(guess, i)) return false;
    const int64_t next = local - spans_[i].offset;
    if (next == guess) break;
    guess = next;
  }
  if (!Find(guess, i) || local - spans_[i].offset != guess) return false;
  size_t before = 0, after = 0;
  if (!Find(guess - kMargin, before) || !Find(guess + kMargin, after)) return false;
  if (before != i || after != i) return false;
  t = guess;
  index = i;
  return true;
}

std::time_t LocalZone::MakeLocal(int year, int month, int day, int hour, int minute, int second,
                                 std::time_t primeStandard) {
  if (second >= 0 && second <= 59 && year > -100000 && year < 100000) {
    const int64_t m0 = static_cast<int64_t>(month) - 1;
    const int64_t y = year + FloorDiv(m0, 12);
    const auto m = static_cast<int>(m0 - FloorDiv(m0, 12) * 12) + 1;
    const int64_t days = DaysFromCivil(static_cast<int>(y), m, 1) + day - 1;
    const int64_t local = days * kDay + static_cast<int64_t>(hour) * 3600 +
                          static_cast<int64_t>(minute) * 60 + second;
    int64_t t = 0;
    size_t i = 0;
    if (SolveUnique(local, t, i)) return static_cast<std::time_t>(t);
  }
  // A local time that a clock change repeats or skips: mktime's answer
  // depends on its previous call.
  if (primeStandard != 0) qel::StandardOffset(primeStandard);
  return MakeLocalTime(year, month, day, hour, minute, second);
}

int32_t LocalZone::StandardOffset(std::time_t t) {
  int64_t solved = 0;
  size_t i = 0;
  // The instant whose local fields are t's UTC fields.
  if (!SolveUnique(t, solved, i)) return qel::StandardOffset(t);
  const int32_t own = spans_[i].offset;
  if (!spans_[i].dst) return own;
  int32_t near = 0;
  if (NearStandard(i, near)) return near;
  // In daylight-saving time: the offset of the nearest standard time, as
  // mktime probes for it.
  for (int64_t delta = kProbeStride; delta < kProbeBound; delta += kProbeStride) {
    for (int direction = -1; direction <= 1; direction += 2) {
      size_t j = 0;
      if (!Find(solved + direction * delta, j)) return qel::StandardOffset(t);
      if (!spans_[j].dst) return spans_[j].offset;
    }
  }
  return own;
}

} // namespace qel
