#pragma once
// Which program governs each day of a range: the month's device cycle, or a
// special program assigned to the date by an operating period.
#include <array>
#include <cstdint>
#include <ctime>
#include <vector>

#include "config/ConfigRecord.h"

namespace qel {

// Device cycle 0..3 of each month, January first; a later cycle overrides
// an earlier one, months no cycle claims stay on cycle 0.
std::array<int32_t, 12> BuildMonthCycles(const ConfigRecord& rec);

// Special program (0 = none) of each of the `dayCount` days from local
// midnight `start` to local midnight `end`, from the active device periods
// in record order (a later period overrides). A yearly period repeats from
// the start's year; a yearly 29 February marks only leap years.
std::vector<int32_t> BuildSpecialProgramDays(const ConfigRecord& rec, std::time_t start,
                                             std::time_t end, int dayCount);

} // namespace qel
