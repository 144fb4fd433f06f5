#pragma once
// The fifteen regulation parameters of the parametrisation page's dialog:
// the four device parameter words, the eight regulation limits, the
// minutes, the delay and the first parameter word, in that order.
#include <array>
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

inline constexpr int kDeviceParameterCount = 15;
using DeviceParameterTexts = std::array<std::string, kDeviceParameterCount>;

// The values as the dialog shows them: "%d" of each signed 16-bit word.
DeviceParameterTexts DeviceParameterTextsOf(const ConfigRecord& record);

// OK of the dialog: each text read as a whole number (0 when it is not
// one) and stored through the record's setters in the dialog's order; the
// clamped setters keep their ranges, and the other words keep to the
// signed 16-bit range they are shown in.
void StoreDeviceParameters(ConfigRecord& record, const DeviceParameterTexts& texts);

} // namespace qel
