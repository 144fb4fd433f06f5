/*
 * Opens COM1 for the helper and runs its link test through a reader function. OpenCom keeps the
 * opened port in a shared pointer that copies of the object share. TestCom calls whatever reader
 * SetStateRegisterReader last installed in a mutex-guarded file-scope slot, so the reader can be
 * set and used from different threads.
 */
#include "config/ExportedClasses.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "modbus/SerialPort.h"
#include "platform/Settings.h"
#include "platform/UserInterface.h"

namespace qel {
namespace {

std::mutex g_readerMutex;
std::function<bool()> g_stateReader;

} // namespace

CModbus::Results CModbus::OpenCom(int baud) {
  // Mode 0x1060: 8 data bits, no parity, 1 stop bit.
  modbus::SerialParams params;
  params.baud = modbus::IsSupportedBaud(baud) ? baud : 19200;
  params.parity = 'N';
  auto port = std::make_shared<modbus::SerialPort>();
  if (!port->Open(ComDevicePath(1), params, nullptr)) {
    masterHandle = 0;
    ShowMessage("Vérifier que le port COM1 du PC est bien libre, et réessayer", MessageIcon::Error);
    return PortNotOpened;
  }
  port_ = std::move(port);
  masterHandle = port_->fd() + 1;
  baudRate = baud;
  return PortOpened;
}

CModbus::Results CModbus::TestCom() {
  std::function<bool()> reader;
  {
    std::lock_guard lock(g_readerMutex);
    // The reader is copied under the lock and called outside it, so a slow read does not hold up
    // SetStateRegisterReader.
    reader = g_stateReader;
  }
  // With no reader installed the test counts as failed.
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
