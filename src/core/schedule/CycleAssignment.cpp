/*
 * Keeps a working copy of which device cycles are in use and which of the 12 months each one
 * governs, with cycles and months indexed from zero. Open loads it from the record. The setters
 * keep each month held by at most one cycle. Ok writes the copy back only when every month has a
 * cycle.
 */
#include "schedule/CycleAssignment.h"

#include "platform/UserInterface.h"
#include "resources/Strings.h"

namespace qel {

void CycleAssignment::Open(const ConfigRecord& rec) {
  for (int c = 0; c < kDeviceCycleCount; ++c) {
    inUse_[c] = rec.deviceCycles[c].inUse != 0;
    for (int m = 0; m < 12; ++m)
      months_[c][m] = inUse_[c] && rec.deviceCycles[c].months[m] != 0;
  }
  for (int m = 0; m < 12; ++m) {
    bool taken = false;
    // Scanning from the last cycle down, the first cycle holding a month keeps it and every
    // earlier one loses it.
    for (int c = kDeviceCycleCount - 1; c >= 0; --c) {
      if (taken) months_[c][m] = false;
      taken = taken || months_[c][m];
    }
  }
}

bool CycleAssignment::MonthEnabled(int cycle, int month) const {
  if (!inUse_[cycle]) return false;
  for (int c = 0; c < kDeviceCycleCount; ++c)
    if (c != cycle && months_[c][month]) return false;
  return true;
}

void CycleAssignment::SetInUse(int cycle, bool inUse) {
  if (!inUse) {
    int others = 0;
    for (int c = 0; c < kDeviceCycleCount; ++c)
      others += c != cycle && inUse_[c];
    if (others == 0) {
      // Unchecking is undone when no other cycle is in use. If the record had no cycle in use,
      // this turns the cycle on.
      inUse_[cycle] = true;
      return;
    }
    months_[cycle].fill(false);
  }
  // A cycle put back in use starts with no months checked.
  inUse_[cycle] = inUse;
}

void CycleAssignment::SetMonth(int cycle, int month, bool checked) {
  if (!MonthEnabled(cycle, month)) return;
  months_[cycle][month] = checked;
}

bool CycleAssignment::AllMonthsAssigned() const {
  // Months of cycles out of use are false after Open and SetInUse, and SetMonth cannot set them,
  // so only cycles in use count here.
  for (int m = 0; m < 12; ++m) {
    bool any = false;
    for (int c = 0; c < kDeviceCycleCount; ++c)
      any = any || months_[c][m];
    if (!any) return false;
  }
  return true;
}

bool CycleAssignment::Ok(ConfigRecord& rec) {
  if (!AllMonthsAssigned()) {
    ShowMessage(LoadString(res::kMonthWithoutCycle), MessageIcon::Warning);
    return false;
  }
  for (int c = 0; c < kDeviceCycleCount; ++c) {
    DeviceCycle& cycle = rec.deviceCycles[c];
    cycle.inUse = inUse_[c] ? 1 : 0;
    for (int m = 0; m < 12; ++m)
      cycle.months[m] = inUse_[c] && months_[c][m] ? 1 : 0;
  }
  return true;
}

} // namespace qel
