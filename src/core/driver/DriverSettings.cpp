/*
 * Reads the driver's line settings from the application settings and clamps each number into a
 * fixed range, so a DelaiTCP of 10 becomes 50 ms.
 */
#include "driver/DriverSettings.h"

#include <algorithm>

#include "platform/DataFolder.h"
#include "platform/Settings.h"

namespace qel::driver {

DriverSettings LoadDriverSettings() {
  Settings& s = AppSettings();
  DriverSettings d;
  d.comDevice = [](int com) { return ComDevicePath(com); };
  d.tcpPort = std::clamp(s.GetInt("Ligne/PortTCP", 502), 1, 65535);
  d.tcpAnswerTimeoutMs = std::clamp(s.GetInt("Ligne/DelaiTCP", 2000), 50, 60000);
  d.modemListPath = s.Get("Ligne/Modems", ExistingDataPath("modems.ini"));
  // The dial time-out is stored in seconds and converted here, so 60 becomes 60000 ms.
  d.dialTimeoutMs = std::clamp(s.GetInt("Ligne/DelaiNumerotation", 60), 5, 300) * 1000;
  d.modemGuardMs = std::clamp(s.GetInt("Ligne/GardeModem", 1100), 100, 5000);
  d.tracePath = s.Get("Ligne/Trace", "");
  return d;
}

} // namespace qel::driver
