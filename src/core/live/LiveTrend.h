#pragma once
// The short history of the cabinet's output voltage and current that the
// live pages draw beside their numbers: one point per refresh, the last
// few minutes kept.
#include <deque>

#include "live/LiveSource.h"

namespace qel {

struct TrendPoint {
  double seconds; // on a monotonic clock
  double voltage; // volts
  double current; // amperes
};

class TrendBuffer {
public:
  // Keeps `spanSeconds` of points, at most one per `minStepSeconds`.
  explicit TrendBuffer(double spanSeconds = 300.0, double minStepSeconds = 0.4)
      : span_(spanSeconds), minStep_(minStepSeconds) {}

  // Adds a point; false when it comes too soon after the last one (several
  // pages refreshing) or goes back in time. Points older than the span are
  // dropped.
  bool Add(const TrendPoint& p);
  // Samples the live copy: the output voltage and the current of phase 1.
  // False (nothing added) without a link.
  bool Sample(const LiveSource& live, double seconds);
  const std::deque<TrendPoint>& Points() const { return points_; }
  double Span() const { return span_; }
  void Clear() { points_.clear(); }

private:
  double span_;
  double minStep_;
  std::deque<TrendPoint> points_;
};

} // namespace qel
