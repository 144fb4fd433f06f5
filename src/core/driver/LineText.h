#pragma once
// The texts the link hands to the driver: the driver address given to
// Connect and the line configuration given to SetModbusDriverConf. Both are
// checked field by field; a text that does not parse is refused whole.
#include <string>

#include "modbus/SerialPort.h"

namespace qel::driver {

struct DriverAddress {
  enum class Kind { Serial, Tcp } kind = Kind::Serial;
  int channel = 1; // "MBS0<channel>:<slave>"
  int slave = 1;
  unsigned char ip[4] = {0, 0, 0, 0}; // "MBT:a.b.c.d"
};

// "MBS0%d:%d" (channel 1..9, slave 0..247) or "MBT:%d.%d.%d.%d".
bool ParseDriverAddress(const char* text, DriverAddress& out, std::string* errorUtf8);

struct LineConfig {
  int com = 1;
  modbus::SerialParams serial;
  int answerTimeoutMs = 0; // driverParam1; 0 = default
  int silenceMs = 0;       // driverParam2; 0 = "AUTO"
  bool modem = false;
  // Modem fields (11-field text only).
  std::string phone;
  bool open = false; // "OPEN" dials, "CLOSE" hangs up
  std::string modemName;
};

// "COM%d,%d,%c,%d,%d,%d,%s" (serial) or
// "COM%d,%d,%c,%d,%d,%d,%s,%s,%s,%s,%s" (modem: telephone number,
// OPEN/CLOSE, flow control "", NONE, RTC or RTS-CTS, modem name).
bool ParseLineConfig(const char* text, LineConfig& out, std::string* errorUtf8);

} // namespace qel::driver
