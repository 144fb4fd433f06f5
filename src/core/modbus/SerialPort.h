#pragma once
// A serial device through termios, raw 8-bit, without modem-control
// side effects (CLOCAL) so that a line without carrier can still be
// opened and dialled.
#include <string>

#include "modbus/Transport.h"

namespace qel::modbus {

enum class FlowControl { None, Rts, RtsCts };

struct SerialParams {
  int baud = 19200;
  char parity = 'E'; // 'E', 'O' or 'N'
  int dataBits = 8;  // 7 or 8
  int stopBits = 1;  // 1 or 2
  FlowControl flow = FlowControl::None;
};

// Whether `baud` is a speed the port can be set to.
bool IsSupportedBaud(int baud);

class SerialPort : public Transport {
public:
  SerialPort() = default;
  ~SerialPort() override { Close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens and configures `device`. On failure returns false with a French
  // message. A pseudo-terminal takes the settings it can (speed and parity
  // mean nothing there).
  bool Open(const std::string& device, const SerialParams& params, std::string* errorUtf8);
  const std::string& device() const { return device_; }
  int fd() const { return fd_; }

  bool IsOpen() const override { return fd_ >= 0; }
  void Close() override;
  bool Write(const uint8_t* data, size_t size) override;
  int Read(uint8_t* buffer, size_t size, int timeoutMs) override;
  void DiscardInput() override;

private:
  int fd_ = -1;
  std::string device_;
};

} // namespace qel::modbus
