/*
 * Collects voltage and current points from the live measure block into a deque covering a time
 * window. Points closer than minStep_ to the last one are rejected, and points older than span_
 * before the newest are trimmed.
 */
#include "live/LiveTrend.h"

#include <cstdint>

namespace qel {
namespace {

constexpr size_t kCurrentPhase1 = 3;
constexpr size_t kOutputVoltagePhase1 = 6;

} // namespace

bool TrendBuffer::Add(const TrendPoint& p) {
  // A point earlier than the last gives a negative difference, which is also below minStep_, so it
  // is rejected.
  if (!points_.empty() && p.seconds - points_.back().seconds < minStep_) return false;
  points_.push_back(p);
  while (!points_.empty() && p.seconds - points_.front().seconds > span_)
    points_.pop_front();
  return true;
}

bool TrendBuffer::Sample(const LiveSource& live, double seconds) {
  int32_t raw[kLiveMeasureSize / 4];
  if (!live.IsCommOK() || !live.CopyLiveBytes(kLiveMeasureOffset, sizeof raw, raw)) return false;
  // Word 6 is taken as voltage and word 3 as current, both x 0.001; e.g. 210300 gives 210.3 V.
  return Add({seconds, raw[kOutputVoltagePhase1] * 0.001, raw[kCurrentPhase1] * 0.001});
}

} // namespace qel
