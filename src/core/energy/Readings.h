#pragma once
// The two readings pages: the installed power typed from the electricity
// meter (kW) or worked out from a voltage, a current and a power factor
// (W). Both hand the power to the consumption page; neither talks to the
// cabinet.
#include <string>

namespace qel {

// A decimal typed on a page: its leading number, 0 when there is none. The
// locale's separator is read, and so is the other of comma and point: on a
// French keyboard the keypad's key types a point, and "0.9" read as 0 would
// silently zero the power.
double LeadingDecimal(const std::string& text);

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
