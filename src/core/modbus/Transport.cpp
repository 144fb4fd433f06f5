/*
 * Holds the poll-based loops for waiting, writing and reading that each transport runs on its own
 * descriptor with its own system call.
 */
#include "modbus/Transport.h"

#include <cerrno>
#include <chrono>
#include <poll.h>

namespace qel::modbus {

int WaitReadable(int fd, int timeoutMs, int interruptFd) {
  using Clock = std::chrono::steady_clock;
  // A fixed deadline makes each retry after a signal wait only for the time left, not for the
  // whole time-out again.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p[2] = {{fd, POLLIN, 0}, {interruptFd, POLLIN, 0}};
    const int r = poll(p, interruptFd >= 0 ? 2 : 1, left > 0 ? static_cast<int>(left) : 0);
    // An interrupt wins over data arriving at the same moment, and it reads as a time-out.
    if (r > 0 && p[1].revents != 0 && interruptFd >= 0) return 0;
    if (r > 0) return 1; // readable, or hung up: the read tells
    if (r == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

bool WriteAll(int fd, const uint8_t* data, size_t size, WriteOp op) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = op(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // Output full (flow control held by the peer): wait a while.
      pollfd p{fd, POLLOUT, 0};
      // A poll error falls through to another write attempt; only five seconds without room make
      // the write fail.
      if (poll(&p, 1, 5000) == 0) return false;
    } else if (!(n < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}

int ReadAvailable(int fd, uint8_t* buffer, size_t size, int timeoutMs, ReadOp op, int interruptFd) {
  if (fd < 0) return -1;
  const int ready = WaitReadable(fd, timeoutMs, interruptFd);
  if (ready <= 0) return ready;
  const ssize_t n = op(fd, buffer, size);
  if (n > 0) return static_cast<int>(n);
  // A wake-up that finds nothing to read counts as a time-out, not an error.
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  return -1; // 0 = end of file or peer closed
}

} // namespace qel::modbus
