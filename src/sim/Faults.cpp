#include "Faults.h"

namespace qelsim {

bool FaultState::DropAnswer() {
  if (dropped_ < options_.dropCount) {
    ++dropped_;
    return true;
  }
  if (options_.dropPercent <= 0) return false;
  return std::uniform_int_distribution<int>(0, 99)(rng_) < options_.dropPercent;
}

} // namespace qelsim
