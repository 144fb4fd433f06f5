#pragma once
// Time as the simulator sees it: host wall-clock seconds with fraction,
// passed into the model so that tests can drive it with chosen instants.
#include <chrono>
#include <cstdint>

namespace qelsim {

inline double NowSeconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1e6;
}

// Seconds since 1970 whose UTC breakdown gives the local wall-clock fields
// of `t` (how the cabinet counts time: no zone, no daylight saving).
int64_t LocalFieldsSeconds(int64_t t);

} // namespace qelsim
