#pragma once
// Faults the simulator can play, to train technicians and test the link:
// slow or missing answers, exception answers, connections that drop.
#include <cstdint>
#include <random>

namespace qelsim {

struct FaultOptions {
  int delayMs = 0;       // every answer sent this late
  int dropPercent = 0;   // share of answers never sent
  int dropCount = 0;     // the first N answers never sent
  int exceptionCode = 0; // every request answered with this exception
  int closeAfter = 0;    // TCP connection closed (modem: carrier dropped) after N requests
  bool refuseDial = false;
};

class FaultState {
public:
  explicit FaultState(const FaultOptions& options, uint32_t seed = 7)
      : options_(options), rng_(seed) {}
  const FaultOptions& options() const { return options_; }
  // Whether the answer to the request in hand is to be dropped.
  bool DropAnswer();

private:
  FaultOptions options_;
  std::mt19937 rng_;
  int dropped_ = 0;
};

} // namespace qelsim
