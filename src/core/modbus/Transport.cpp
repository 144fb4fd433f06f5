#include "modbus/Transport.h"

#include <cerrno>
#include <chrono>
#include <poll.h>

namespace qel::modbus {

int WaitReadable(int fd, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
    if (r > 0) return 1; // readable, or hung up: the read tells
    if (r == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

} // namespace qel::modbus
