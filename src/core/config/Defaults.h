#pragma once
#include "config/ConfigRecord.h"

namespace qel {

// Fills `rec` with a new configuration. The document also resets its own
// live state (phase flags, live block) around this call.
void ResetToDefaults(ConfigRecord& rec);

// The device cycle colour pairs and the special program colours of a new
// configuration (COLORREF).
inline constexpr uint32_t kCycleColours[4][2] = {
    {0xE1B999, 0xB34F00}, {0x99EAFD, 0x00CBFA}, {0x9999F3, 0x0000E1}, {0xA9D099, 0x298A00}};
inline constexpr uint32_t kSpecialProgramColours[8] = {0x7D1C73, 0xAD2DCF, 0x0059F8, 0x39E2AE,
                                                       0xC08DAD, 0x7CE9F0, 0x83ADF9, 0x9BA100};
inline constexpr uint32_t kContactorProgramColour = 0xFF0080;

} // namespace qel
