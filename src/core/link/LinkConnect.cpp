// Setting up the driver for the three connection kinds.
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "link/Liaison.h"
#include "link/LineTexts.h"
#include "platform/Settings.h"
#include "platform/UserInterface.h"
#include "text/Format.h"

namespace qel {

int CLiaison::Connect() {
  // The poll thread stopped while parked no longer holds the driver, so it fails here without
  // touching it.
  if (PollThreadLetGo()) return 0;
  switch (requestedKind.load()) {
  case kKindSerial:
    return ConnectSerial();
  case kKindIP:
    return ConnectIP();
  case kKindModem:
    return ConnectModem(false);
  // Any other requested kind counts as success, with no driver call.
  default:
    return 1;
  }
}

// The port must exist and be free: opened for writing, and not locked by
// another program.
bool CLiaison::TestSerialPort(int com) {
  const std::string device = ComDevicePath(com);
  const int fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB makes flock fail at once when another process holds the lock; closing the descriptor
  // releases the lock taken for the test.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

void CLiaison::FetchModemListOnce() {
  {
    std::lock_guard lock(modemListMutex_);
    // The check and the store take the lock separately, so the driver call runs unlocked. Any
    // stored count other than -1, including 0 from a failed fetch, stops later fetches.
    if (modemListCount_ != -1) return;
  }
  char buffer[500] = {};
  const int count = GetModemList(buffer);
  // Forces a terminator, so the copied list is a C string whatever the driver wrote.
  buffer[sizeof buffer - 1] = '\0';
  std::lock_guard lock(modemListMutex_);
  std::memcpy(modemList_, buffer, sizeof modemList_);
  modemListCount_ = count;
}

int CLiaison::GetModemList(char* buffer) {
  if (!driverConnected.load()) {
    ShowMessage("Le driver veltrane MODBUS n'est pas actif, la liste des modems ne peut "
                "être récupérée",
                "Erreur modem", MessageIcon::Error);
    return 0;
  }
  // If the driver leaves this marker in the first byte, it wrote no list; the buffer is emptied,
  // and the message appears only when a count was still reported.
  buffer[0] = '{';
  const int count = driver_->GetModemList(buffer);
  if (buffer[0] == '{') {
    buffer[0] = '\0';
    if (count != 0)
      ShowMessage("La liste des modems n'est pas disponible.\nVerifier qu'une connexion "
                  "serie est établie au préalable sur un port local. ",
                  "Erreur modem", MessageIcon::Error);
  }
  return count;
}

int CLiaison::CopyModemList(char* buffer) const {
  std::lock_guard lock(modemListMutex_);
  std::memcpy(buffer, modemList_, sizeof modemList_);
  return modemListCount_ < 0 ? 0 : modemListCount_;
}

int CLiaison::ConnectSerial() {
  const SerialBlock s = GetConnParams().serial;
  // lastTestedCom_ is updated before the test, so a busy port is reported once; the next attempt
  // on the same port skips the test and goes to the driver.
  if (s.com != lastTestedCom_) {
    lastTestedCom_ = s.com;
    if (!TestSerialPort(s.com)) {
      const std::string port = StrPrintf("COM%d", s.com);
      ShowMessage(StrPrintf("Le port %s n'a pas pu être ouvert.\r\nVérifiez qu'il n'est "
                            "pas en cours d'utilisation par une autre application.",
                            port.c_str()),
                  "Erreur de connexion série", MessageIcon::Error);
      return 0;
    }
  }
  // Closes an open modem line first; that close itself reconnects the driver in modem mode, so
  // currentKind is set after it.
  HangUpModem();
  currentKind.store(kKindSerial);
  const std::string address = SerialAddressText(s.channel, s.slave);
  const int rc = driver_->Connect(address.c_str());
  driverSlave_ = 0; // the address may name another slave
  if (rc != 0) {
    Trace(StrPrintf("Connect Serie (Esclave=%d) KO --> RetCode=%d \r\n(%s)", s.slave, rc,
                    address.c_str()));
    driverConnected.store(0);
    return 0;
  }
  Trace(StrPrintf("Connect Serie (Esclave=%d) OK", s.slave));
  driverConnected.store(1);
  FetchModemListOnce();
  std::string line;
  // A refused text skips SetModbusDriverConf, and the trace shows RetCode=0 with the line as it
  // stands.
  const bool textOk = SerialLineText(s, line);
  if (!textOk || !driver_->SetModbusDriverConf(line.c_str())) {
    Trace(StrPrintf("SetModbusDriverConf Serie KO --> RetCode=%d \r\n(%s)", 0, line.c_str()));
    return 0;
  }
  Trace("SetModbusDriverConf Serie OK");
  // Success only when the search found at least one cabinet.
  return SearchSerialLine() == 0 ? 0 : 1;
}

int CLiaison::SearchSerialLine() {
  const int found = SearchDevices();
  if (found == 0) {
    Trace(StrPrintf("Liste des Kavro Vide Serie KO --> RetCode=%d", found));
    return 0;
  }
  Trace("Liste des Kavro NON vide Serie OK");
  Trace(StrPrintf("Liste des Kavro Serie OK --> %d Kavro(s) trouvé(s)", found));
  return found;
}

int CLiaison::ConnectIP() {
  HangUpModem();
  currentKind.store(kKindIP);
  const ConnParams p = GetConnParams();
  const std::string address = IpAddressText(p.ip);
  const int rc = driver_->Connect(address.c_str());
  driverSlave_ = 0; // the address may name another slave
  if (rc != 0) {
    Trace(StrPrintf("Connect IP KO --> RetCode=%d", rc));
    driverConnected.store(0);
    return 0;
  }
  Trace("Connect IP OK");
  driverConnected.store(1);
  FetchModemListOnce();
  cancelSearch.store(0);
  // The list is shown only when no slave is pending; otherwise the search applies that slave.
  if (pendingSlave.load() == -1) ShowDeviceList();
  const int found = SearchDevices();
  if (found == 0) {
    Trace(StrPrintf("Liste des Kavro Vide IP KO --> RetCode=%d", found));
    return 0;
  }
  Trace("Liste des Kavro NON vide IP OK");
  return 1;
}

int CLiaison::ConnectModem(bool close) {
  // Already set up for a modem: no redial, only a new search whose result is ignored.
  if (currentKind.load() == kKindModem && !close) {
    SearchDevices();
    return 1;
  }
  // A close comes from HangUpModem, which has already cleared modemLineOpen.
  if (!close) HangUpModem();
  currentKind.store(kKindModem);
  const ModemBlock m = GetConnParams().modem;
  const std::string address = SerialAddressText(m.channel, m.slave);
  const int rc = driver_->Connect(address.c_str());
  driverSlave_ = 0; // the address may name another slave
  if (rc != 0) {
    Trace(StrPrintf("Connect Modem KO --> RetCode=%d", rc));
    driverConnected.store(0);
    return 0;
  }
  Trace("Connect Modem OK");
  driverConnected.store(1);
  FetchModemListOnce();
  std::string line;
  // A stored number or modem name that could not travel in the text is
  // never dialled.
  if (!ModemLineText(m, !close, line) || !driver_->SetModbusDriverConf(line.c_str())) {
    Trace(StrPrintf("SetModbusDriverConf Modem KO --> RetCode=%d", 0));
    return 0;
  }
  Trace("SetModbusDriverConf Modem OK");
  // Set only once an open text was accepted, so a later HangUpModem sends the CLOSE text.
  if (!close) modemLineOpen.store(1);
  cancelSearch.store(0);
  // During a stop the search is skipped and the call returns 1.
  if (!stopRequest.load() && SearchSerialLine() == 0) return 0;
  return 1;
}

void CLiaison::HangUpModem() {
  // The flag is cleared before the close, so a failed close is not attempted again.
  if (!modemLineOpen.load()) return;
  modemLineOpen.store(0);
  ConnectModem(true);
}

} // namespace qel
