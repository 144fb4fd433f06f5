/*
 * Opens and drives an IPv4 TCP connection for the Modbus transport. Connect makes a non-blocking
 * connect, bounded by a time-out and by the optional interrupt descriptor. Write and Read hand
 * send and recv to the shared WriteAll and ReadAvailable loops. The socket stays non-blocking
 * after connecting, so those loops wait with poll.
 */
#include "modbus/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "resources/Strings.h"
#include "text/Format.h"

namespace qel::modbus {

bool TcpSocket::Connect(const std::string& host, int port, int timeoutMs, std::string* errorUtf8) {
  Close();
  // Every failure goes through here, so the message is set and the half-opened socket is closed;
  // the lambda returns false for the caller to pass on.
  auto fail = [&](int err) {
    if (errorUtf8)
      *errorUtf8 =
          StrPrintf(LoadString(res::kDrvTcpConnect), host.c_str(), port, std::strerror(err));
    Close();
    return false;
  };
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  // Only a dotted IPv4 address is accepted here, not a host name.
  if (port <= 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1)
    return fail(EINVAL);
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return fail(errno);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EINPROGRESS) return fail(errno);
    // The interrupt descriptor is polled beside the socket, so a readable interrupt ends the wait
    // early.
    pollfd p[2] = {{fd_, POLLOUT, 0}, {InterruptFd(), POLLIN, 0}};
    int r;
    do {
      r = poll(p, InterruptFd() >= 0 ? 2 : 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    // A time-out and an interrupt both report ETIMEDOUT.
    if (r == 0 || (r > 0 && InterruptFd() >= 0 && p[1].revents != 0)) return fail(ETIMEDOUT);
    int err = 0;
    socklen_t len = sizeof err;
    // Writability only says that the attempt ended; SO_ERROR tells whether it succeeded.
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    if (r < 0 || err != 0) return fail(r < 0 ? errno : err);
  }
  const int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one); // small frames, no batching
  return true;
}

void TcpSocket::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool TcpSocket::Write(const uint8_t* data, size_t size) {
  return WriteAll(fd_, data, size, [](int fd, const uint8_t* d, size_t n) {
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; send then fails with an error
    // instead.
    return ::send(fd, d, n, MSG_NOSIGNAL);
  });
}

int TcpSocket::Read(uint8_t* buffer, size_t size, int timeoutMs) {
  return ReadAvailable(
      fd_, buffer, size, timeoutMs,
      [](int fd, uint8_t* b, size_t n) { return ::recv(fd, b, n, 0); }, InterruptFd());
}

void TcpSocket::DiscardInput() {
  uint8_t scratch[512];
  // MSG_DONTWAIT makes recv return at once when nothing is pending, which ends the loop, as does
  // an error or a closed peer.
  while (fd_ >= 0 && ::recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
  }
}

} // namespace qel::modbus
