#pragma once
// A byte pipe to a Modbus peer: a serial device or a TCP socket.
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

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
  // A descriptor that, while readable, ends every wait of Read at once as
  // a time-out (-1: none). Owned by the caller.
  void SetInterruptFd(int fd) { interruptFd_ = fd; }
  int InterruptFd() const { return interruptFd_; }

private:
  int interruptFd_ = -1;
};

// Waits for `fd` to become readable: 1 ready, 0 time-out (or `interruptFd`
// readable), -1 error. Retries on signals with the time left.
int WaitReadable(int fd, int timeoutMs, int interruptFd = -1);

// The write and read steps both transports share; `op` is the system call
// (write/send, read/recv) on `fd`.
using WriteOp = ssize_t (*)(int fd, const uint8_t* data, size_t size);
using ReadOp = ssize_t (*)(int fd, uint8_t* buffer, size_t size);
// Writes everything, waiting while the output is full (at most 5 s each time).
bool WriteAll(int fd, const uint8_t* data, size_t size, WriteOp op);
// Transport::Read on `fd`: > 0 bytes read, 0 time-out, -1 error or peer gone.
int ReadAvailable(int fd, uint8_t* buffer, size_t size, int timeoutMs, ReadOp op,
                  int interruptFd = -1);

} // namespace qel::modbus
