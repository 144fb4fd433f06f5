#pragma once
// A Hayes modem in front of the simulated cabinets, on the serial side:
// in command mode it answers AT commands (OK, ERROR, CONNECT after ATD,
// NO CARRIER when the call fails); online, bytes pass through to the
// cabinets until the escape sequence ("+++" between two guard times of
// silence) brings it back to command mode, where ATH hangs up.
#include <cstdint>
#include <string>

#include "modbus/Pdu.h"

namespace qelsim {

class ModemEmulator {
public:
  ModemEmulator(int guardMs, bool refuseDial) : guardMs_(guardMs), refuseDial_(refuseDial) {}

  // Bytes from the line at time `now` (ms). Replies to the caller go to
  // `reply`; online data for the cabinets to `data`.
  void Feed(const uint8_t* bytes, size_t size, double nowMs, qel::modbus::Bytes& reply,
            qel::modbus::Bytes& data);
  // Called when the line is idle: completes an escape after its guard time.
  void Tick(double nowMs, qel::modbus::Bytes& reply);
  // When Tick next needs to run, or a negative value when it need not.
  double NextTickMs() const;
  // The remote end hangs up (fault option): NO CARRIER.
  void DropCarrier(qel::modbus::Bytes& reply);

  bool online() const { return online_; }
  bool carrier() const { return carrier_; }
  int calls() const { return calls_; }

private:
  void Command(const std::string& line, qel::modbus::Bytes& reply);
  void Result(const char* text, qel::modbus::Bytes& reply) const;

  int guardMs_;
  bool refuseDial_;
  bool online_ = false;  // data passes through
  bool carrier_ = false; // a call is up (online or escaped)
  bool echo_ = true;
  std::string line_;
  double lastRxMs_ = -1e12;
  int pluses_ = 0;
  double plusMs_ = 0;
  int calls_ = 0;
};

} // namespace qelsim
