#pragma once
// What the driver takes from the program's settings (INI keys in
// brackets), so that tests and the simulator can run without privileges:
// - the device of "COM<n>": ComDevicePath(n) [Ligne/COM<n>, default
//   /dev/ttyS<n-1>];
// - the TCP port of "MBT:" addresses [Ligne/PortTCP, default 502] and the
//   answer time-out on TCP in ms [Ligne/DelaiTCP, default 2000];
// - the modem list file [Ligne/Modems, default modems.ini of the data
//   folder], the dialling time-out in s [Ligne/DelaiNumerotation, 60] and
//   the escape guard time in ms [Ligne/GardeModem, 1100];
// - the frame trace file [Ligne/Trace, empty = no trace].
#include <functional>
#include <string>

namespace qel::driver {

struct DriverSettings {
  std::function<std::string(int)> comDevice;
  int tcpPort = 502;
  int tcpAnswerTimeoutMs = 2000;
  int tcpConnectTimeoutMs = 3000;
  std::string modemListPath;
  int dialTimeoutMs = 60000;
  int modemGuardMs = 1100;
  std::string tracePath;
};

// The settings of the program (AppSettings), with the defaults above.
DriverSettings LoadDriverSettings();

} // namespace qel::driver
