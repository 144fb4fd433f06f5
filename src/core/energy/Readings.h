#pragma once
// The two readings pages: the installed power typed from the electricity
// meter (kW) or worked out from a voltage, a current and a power factor
// (W). Both hand the power to the consumption page; neither talks to the
// cabinet.
#include <string>

#include "text/Numbers.h"

namespace qel {

// Meter-reading page: one text, the power in kW (control 2585).
struct MeterReading {
  std::string powerText = "0";
  // The installed power, kW as typed.
  float InstalledPowerKw() const;
};

// Electrical-readings page: the power text (1007) follows the three inputs.
struct ElectricalReadings {
  std::string voltageText; // 2583, whole volts
  std::string currentText; // 2582, whole amperes
  std::string factorText;  // 1006, the power factor
  std::string powerText;   // 1007, W, "%.0lf"
  // After any change of the three inputs.
  void Recompute();
  // The installed power: the whole watts of the power text, in kW.
  float InstalledPowerKw() const;
};

} // namespace qel
