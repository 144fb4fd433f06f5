/*
 * Parses the fault-target list and decides, request by request, whether faults apply and whether
 * an answer is dropped. ParseFaultTargets fills the targets that FaultState::Targets checks.
 * DropAnswer first uses up the fixed drop count, then draws from the seeded generator.
 */
#include "Faults.h"

#include <algorithm>
#include <cstdlib>

namespace qelsim {
namespace {

// At most five digits and no sign, so atoi cannot overflow. out is written even when the value is
// above hi.
bool ParseNumber(const std::string& s, int hi, int& out) {
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::atoi(s.c_str());
  return out <= hi;
}

} // namespace

bool ParseFaultTargets(const std::string& text, std::vector<FaultTarget>& out) {
  std::vector<FaultTarget> targets;
  size_t pos = 0;
  // Using <= lets an empty last item reach ParseNumber and fail, so "16," and "" are both
  // rejected.
  while (pos <= text.size()) {
    const size_t comma = std::min(text.find(',', pos), text.size());
    const std::string item = text.substr(pos, comma - pos);
    const size_t colon = item.find(':');
    FaultTarget t;
    if (!ParseNumber(item.substr(0, colon), 127, t.function) || t.function == 0) return false;
    if (colon != std::string::npos) {
      // A register range, for the register functions only.
      const std::string range = item.substr(colon + 1);
      const size_t dash = range.find('-');
      if ((t.function != 3 && t.function != 16) || dash == std::string::npos ||
          !ParseNumber(range.substr(0, dash), 65535, t.first) ||
          !ParseNumber(range.substr(dash + 1), 65535, t.last) || t.last < t.first)
        return false;
    }
    targets.push_back(t);
    pos = comma + 1;
  }
  out = targets;
  return true;
}

bool FaultState::Targets(int function, int start, int count) const {
  if (options_.targets.empty()) return true;
  for (const FaultTarget& t : options_.targets) {
    if (t.function != function) continue;
    // A count of 0 matches any target of that function. Otherwise the ranges must overlap: for
    // target 3:2100-4451, start 2090 with count 20 covers 2090..2109 and matches.
    if (count == 0 || (start <= t.last && start + count - 1 >= t.first)) return true;
  }
  return false;
}

bool FaultState::DropAnswer() {
  if (dropped_ < options_.dropCount) {
    ++dropped_;
    return true;
  }
  if (options_.dropPercent <= 0) return false;
  // The draw is 0..99, so 100 drops every answer.
  return std::uniform_int_distribution<int>(0, 99)(rng_) < options_.dropPercent;
}

} // namespace qelsim
