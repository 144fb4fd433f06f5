#pragma once
// The cycle assignment dialog: which device cycles are in use and which
// months each governs. Every month belongs to exactly one cycle in use
// before OK is accepted.
#include <array>

#include "config/ConfigRecord.h"

namespace qel {

class CycleAssignment {
public:
  // Reads the in-use and month flags. Should the record give a month to two
  // cycles, the later one keeps it, as the calendars read it.
  void Open(const ConfigRecord& rec);

  bool InUse(int cycle) const { return inUse_[cycle]; }
  bool Month(int cycle, int month) const { return months_[cycle][month]; }
  // A month box is enabled for a cycle in use while no other cycle holds
  // the month.
  bool MonthEnabled(int cycle, int month) const;

  // Unchecking the last cycle in use checks it again; a cycle taken out of
  // use loses its months.
  void SetInUse(int cycle, bool inUse);
  // Ignored while the box is disabled.
  void SetMonth(int cycle, int month, bool checked);

  // Whether every month is checked for some cycle.
  bool AllMonthsAssigned() const;
  // Stores the flags; refused (with a message) while a month has no cycle.
  bool Ok(ConfigRecord& rec);

private:
  std::array<bool, kDeviceCycleCount> inUse_{};
  std::array<std::array<bool, 12>, kDeviceCycleCount> months_{};
};

} // namespace qel
