/*
 * Opens and configures a serial device for Modbus RTU through termios. Open checks the speed,
 * opens the device non-blocking, takes the line exclusively, sets raw mode with the requested
 * size, parity, stop bits and flow control, then flushes pending data. Write, Read and
 * DiscardInput act on the descriptor in fd_, and Write and Read pass the system calls to WriteAll
 * and ReadAvailable. Any failure during Open closes the descriptor, so IsOpen then reports false.
 */
#include "modbus/SerialPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include "platform/SerialDevices.h"
#include "resources/Strings.h"
#include "text/Format.h"

namespace qel::modbus {
namespace {

speed_t SpeedOf(int baud) {
  switch (baud) {
  case 1200:
    return B1200;
  case 2400:
    return B2400;
  case 4800:
    return B4800;
  case 9600:
    return B9600;
  case 19200:
    return B19200;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  case 115200:
    return B115200;
  default:
    // B0 marks a speed not listed, which IsSupportedBaud reports as unsupported.
    return B0;
  }
}

bool IsPseudoTerminal(int fd) {
  struct stat st {};
  // Unix98 pseudo-terminal slaves have majors 136..143.
  return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 &&
         major(st.st_rdev) <= 143;
}

} // namespace

bool IsSupportedBaud(int baud) {
  return SpeedOf(baud) != B0;
}

bool SerialPort::Open(const std::string& device, const SerialParams& params,
                      std::string* errorUtf8) {
  // Reopening first releases any descriptor left by an earlier Open.
  Close();
  auto fail = [&](const char* what) {
    // The message is built before Close, so it reports the errno of the call that failed.
    if (errorUtf8) *errorUtf8 = SerialOpenErrorText(device, what, errno);
    Close();
    return false;
  };
  if (!IsSupportedBaud(params.baud)) {
    // The speed check makes no system call, so errno is set here to give the message a cause.
    errno = EINVAL;
    return fail("vitesse");
  }
  fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return fail("ouverture");
  // Exclusive use: a second program on the same line would corrupt frames.
  ioctl(fd_, TIOCEXCL);
  termios tio{};
  if (tcgetattr(fd_, &tio) != 0) return fail("pas un port série");
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  // Any value other than 7 gives 8 data bits; a parity other than 'E' or 'O' leaves parity off.
  tio.c_cflag |= params.dataBits == 7 ? CS7 : CS8;
  if (params.parity == 'E')
    tio.c_cflag |= PARENB;
  else if (params.parity == 'O')
    tio.c_cflag |= PARENB | PARODD;
  if (params.stopBits == 2) tio.c_cflag |= CSTOPB;
  if (params.flow == FlowControl::RtsCts) tio.c_cflag |= CRTSCTS;
  // With VMIN and VTIME at zero, a read returns at once with whatever has arrived; waiting is left
  // to Read's timeout.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, SpeedOf(params.baud));
  cfsetospeed(&tio, SpeedOf(params.baud));
  if (tcsetattr(fd_, TCSANOW, &tio) != 0) {
    // A pseudo-terminal (tests, simulator) refuses parity once it has been
    // set; there parity means nothing, raw mode is what matters.
    tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD);
    if (!IsPseudoTerminal(fd_) || tcsetattr(fd_, TCSANOW, &tio) != 0) return fail("paramètres");
  }
  if (params.flow == FlowControl::Rts) {
    // RTS held up for the whole connection (line drivers that need it).
    int bits = TIOCM_RTS;
    ioctl(fd_, TIOCMBIS, &bits); // a pseudo-terminal has no RTS: ignored
  }
  device_ = device;
  // Bytes received or queued before the port was configured are discarded.
  tcflush(fd_, TCIOFLUSH);
  return true;
}

void SerialPort::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool SerialPort::Write(const uint8_t* data, size_t size) {
  return WriteAll(fd_, data, size,
                  [](int fd, const uint8_t* d, size_t n) { return ::write(fd, d, n); });
}

int SerialPort::Read(uint8_t* buffer, size_t size, int timeoutMs) {
  return ReadAvailable(fd_, buffer, size, timeoutMs,
                       [](int fd, uint8_t* b, size_t n) { return ::read(fd, b, n); });
}

void SerialPort::DiscardInput() {
  if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

} // namespace qel::modbus
