#pragma once
// A byte pipe to a Modbus peer: a serial device or a TCP socket.
#include <cstddef>
#include <cstdint>

namespace qel::modbus {

class Transport {
public:
  virtual ~Transport() = default;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Writes everything or fails (closing nothing: the caller decides).
  virtual bool Write(const uint8_t* data, size_t size) = 0;
  // Waits up to `timeoutMs` for bytes: > 0 bytes read, 0 time-out,
  // -1 error or peer gone.
  virtual int Read(uint8_t* buffer, size_t size, int timeoutMs) = 0;
  // Drops whatever was received and not yet read (late answers).
  virtual void DiscardInput() = 0;
};

// Waits for `fd` to become readable: 1 ready, 0 time-out, -1 error.
// Retries on signals with the time left.
int WaitReadable(int fd, int timeoutMs);

} // namespace qel::modbus
