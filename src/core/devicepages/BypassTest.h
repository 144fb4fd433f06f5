#pragma once
// The bypass test page's rules: the bypass bits of the three power units
// in status byte 10, the command that switches one, and the texts of the
// per-unit measurement grid.
#include <array>
#include <cstdint>
#include <string>

#include "live/LiveMeasures.h"

namespace qel {

class CLiaison;

inline constexpr int kPowerUnits = 3; // the master and two slaves
inline constexpr size_t kBypassByte = 10;
// Rows of the grid, per unit: input voltage, current, output voltage,
// power factor, active, reactive and apparent power.
inline constexpr int kUnitGridRows = 7;

// Status byte 10 with the bit of unit `unit` (1..3) set or cleared.
uint8_t BypassByte(uint8_t byte10, int unit, bool on);

// Switches the bypass of `unit` (1..3): status byte 10 as last read, the
// unit's bit changed, written with its register (byte 11 as last read).
// False without a link or when the write fails.
bool SetBypass(CLiaison& link, int unit, bool on);

// The grid column of `unit` (1..3) from the means of the rings. A unit
// whose current is 4 A or less, or whose phase is absent, shows "I<4" and
// stars in its power factor and powers.
std::array<std::string, kUnitGridRows> UnitGridTexts(const LiveRings& rings, int unit,
                                                     bool phasePresent);

} // namespace qel
