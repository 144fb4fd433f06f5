#include "config/ExportedClasses.h"

#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/Settings.h"
#include "platform/UserInterface.h"

namespace qel {
namespace {

std::mutex g_readerMutex;
std::function<bool()> g_stateReader;

speed_t SpeedFor(int baud) {
  switch (baud) {
  case 1200:
    return B1200;
  case 2400:
    return B2400;
  case 4800:
    return B4800;
  case 9600:
    return B9600;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  case 115200:
    return B115200;
  default:
    return B19200;
  }
}

} // namespace

CModbus::Results CModbus::OpenCom(int baud) {
  const std::string device = ComDevicePath(1);
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  bool ok = fd >= 0;
  if (ok) {
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
      cfmakeraw(&tio);
      cfsetispeed(&tio, SpeedFor(baud));
      cfsetospeed(&tio, SpeedFor(baud));
      tio.c_cflag |= CLOCAL | CREAD;
      tio.c_cc[VMIN] = 0;
      tio.c_cc[VTIME] = 10; // 1000 ms
      ::tcsetattr(fd, TCSANOW, &tio);
    }
  }
  masterHandle = ok ? fd + 1 : 0;
  if (masterHandle == 0) {
    ShowMessage("Vérifier que le port COM1 du PC est bien libre, et réessayer", MessageIcon::Error);
    return PortNotOpened;
  }
  baudRate = baud;
  return PortOpened;
}

CModbus::Results CModbus::TestCom() {
  std::function<bool()> reader;
  {
    std::lock_guard lock(g_readerMutex);
    reader = g_stateReader;
  }
  return reader && reader() ? TestSucceeded : TestFailed;
}

void CModbus::SetStateRegisterReader(std::function<bool()> reader) {
  std::lock_guard lock(g_readerMutex);
  g_stateReader = std::move(reader);
}

void CModbus::attendre(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace qel
