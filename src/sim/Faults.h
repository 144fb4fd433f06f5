#pragma once
// Faults the simulator can play, to train technicians and test the link:
// slow or missing answers, exception answers, connections that drop.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qelsim {

// Requests a fault is aimed at: a function code, and for the register
// functions (3, 16) optionally the registers the request must touch.
struct FaultTarget {
  int function = 0;
  int first = 0, last = 65535;
};

struct FaultOptions {
  int delayMs = 0;       // every answer sent this late
  int dropPercent = 0;   // share of answers never sent
  int dropCount = 0;     // the first N answers never sent
  int exceptionCode = 0; // every request answered with this exception
  int closeAfter = 0;    // TCP connection closed (modem: carrier dropped) after N requests
  bool refuseDial = false;
  // Delay, drops and exceptions hit only these requests (none: all).
  std::vector<FaultTarget> targets;
};

// "16", "20", "3:2100-4451", comma-separated.
bool ParseFaultTargets(const std::string& text, std::vector<FaultTarget>& out);

class FaultState {
public:
  explicit FaultState(const FaultOptions& options, uint32_t seed = 7)
      : options_(options), rng_(seed) {}
  const FaultOptions& options() const { return options_; }
  // Whether the faults are aimed at a request of `function` on registers
  // start..start+count-1 (count 0 for the other functions).
  bool Targets(int function, int start, int count) const;
  // Whether the answer to the request in hand is to be dropped.
  bool DropAnswer();

private:
  FaultOptions options_;
  std::mt19937 rng_;
  int dropped_ = 0;
};

} // namespace qelsim
