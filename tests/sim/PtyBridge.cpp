/*
 * Joins two raw pseudo-terminals through one background thread that polls the stop pipe and both
 * master sides, copying what one master yields into the other. The constructor opens both pairs
 * and the pipe, and starts the thread only if all three succeed. The destructor writes a byte to
 * the pipe to end the loop, joins the thread, then closes every descriptor that was opened. Pass
 * reads up to 1024 bytes per wakeup; when splitting is on, it writes them in pieces with pauses
 * between.
 */
#include "PtyBridge.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace simtest {
namespace {

bool OpenRaw(int& master, int& slave, std::string& name) {
  char path[128];
  if (openpty(&master, &slave, path, nullptr, nullptr) != 0) return false;
  termios tio{};
  tcgetattr(slave, &tio);
  cfmakeraw(&tio); // no echo, no line editing before a program opens it
  tcsetattr(slave, TCSANOW, &tio);
  name = path;
  return true;
}

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    // A failed or zero-byte write drops the rest of the chunk instead of retrying.
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

} // namespace

PtyBridge::PtyBridge() {
  ok_ = OpenRaw(masterA_, slaveA_, nameA_) && OpenRaw(masterB_, slaveB_, nameB_) &&
        pipe2(stop_, O_CLOEXEC) == 0;
  if (ok_) thread_ = std::thread([this] { Run(); });
}

PtyBridge::~PtyBridge() {
  if (thread_.joinable()) {
    const char c = 1;
    // Any byte makes the stop pipe readable, and Run returns on that.
    [[maybe_unused]] const ssize_t n = write(stop_[1], &c, 1);
    thread_.join();
  }
  for (int fd : {masterA_, slaveA_, masterB_, slaveB_, stop_[0], stop_[1]}) {
    if (fd >= 0) close(fd);
  }
}

void PtyBridge::Pass(int from, int to) {
  char buf[1024];
  const ssize_t n = read(from, buf, sizeof buf);
  if (n <= 0) {
    // No program has the other side open: avoid spinning on the error.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return;
  }
  // The piece size is loaded once per chunk, so a SetSplitting call from the test thread cannot
  // change it halfway; for example, 10 bytes with pieces of 4 go out as 4, 4 and 2, with two
  // pauses.
  const int piece = pieceBytes_;
  if (piece <= 0) {
    WriteAll(to, buf, static_cast<size_t>(n));
    return;
  }
  for (ssize_t at = 0; at < n; at += piece) {
    if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs_));
    WriteAll(to, buf + at, static_cast<size_t>(std::min<ssize_t>(piece, n - at)));
  }
}

void PtyBridge::Run() {
  for (;;) {
    pollfd fds[3] = {{stop_[0], POLLIN, 0}, {masterA_, POLLIN, 0}, {masterB_, POLLIN, 0}};
    // On an error such as an interrupted call, the loop just polls again; the one-second timeout
    // only rebuilds the set.
    if (poll(fds, 3, 1000) < 0) continue;
    // Stop is checked before the masters, so once the destructor asks to stop, no pending data is
    // passed.
    if (fds[0].revents) return;
    if (fds[1].revents) Pass(masterA_, masterB_);
    if (fds[2].revents) Pass(masterB_, masterA_);
  }
}

} // namespace simtest
