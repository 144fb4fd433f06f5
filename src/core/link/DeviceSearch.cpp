// The device search: walks the slave numbers for cabinets that identify as
// KAVRO and reads their names from the configuration registers.
#include <cstring>
#include <thread>

#include "driver/DriverCodes.h"
#include "link/Liaison.h"
#include "text/Format.h"

namespace qel {
namespace {

enum class Identity { Kavro, Other, Damaged };

// The value of the fifth identification object is "KAVRO". The answer is
// walked within the `length` bytes received; one whose objects run past
// them was cut or corrupted on the way.
Identity Identify(const uint8_t* answer, size_t length) {
  if (length < 7) return Identity::Damaged;
  if (answer[6] < 6) return Identity::Other;
  size_t pos = 7;
  for (int i = 0; i < 4; ++i) {
    if (pos + 2 > length) return Identity::Damaged;
    pos += 2u + answer[pos + 1];
  }
  if (pos + 2 > length) return Identity::Damaged;
  const size_t size = std::min<size_t>({answer[pos + 1], 49, length - pos - 2});
  char value[50] = {};
  std::memcpy(value, answer + pos + 2, size);
  return std::strcmp(value, "KAVRO") == 0 ? Identity::Kavro : Identity::Other;
}

// An answer damaged on the line (as opposed to silence, a refusal or
// another device) is worth asking again.
bool DamagedOnTheLine(int code) {
  return code == driver::kBadCrc || code == driver::kMalformed || code == driver::kMismatch;
}

} // namespace

int CLiaison::AskConnection() {
  if (Windows().IsDeviceListShown()) return kChoiceShowList;
  return Windows().AskConnection(*this);
}

void CLiaison::ShowDeviceList() {
  Windows().ShowDeviceList(*this);
}

int CLiaison::SearchDevices() {
  if (PollThreadLetGo() || requestedKind.load() != currentKind.load()) return 0;
  searchDone.store(0);
  const int pending = pendingSlave.load();
  if (pending != -1 && driverConnected.load()) {
    AddressSlave(pending);
    selectedSlave.store(pending);
    slaveChosen.store(1);
    SetConnected(true);
    pendingSlave.store(-1);
    return pending;
  }
  cancelSearch.store(0);
  int slave = 1;
  int found = 0;
  bool overall = true;
  bool first = true;
  while (found < kMaxDevices && slave <= 247) {
    int retries = 0;
    bool identRetried = false;
    bool next = false; // go on with the next slave
    bool end = false;  // leave the walk
    while (!next && !end) {
      ParkIfRequested();
      if (requestedKind.load() != currentKind.load()) {
        end = true;
        break;
      }
      probeSlave.store(slave);
      probeRetry.store(retries);
      Windows().DeviceListChanged();
      if (cancelSearch.load()) {
        cancelSearch.store(0);
        end = true;
        break;
      }
      if (stopRequest.load()) {
        end = true;
        break;
      }
      AddressSlave(slave);
      Trace(StrPrintf("Recherche Kavro : SetModbusSlave (Esclave=%d)", slave));
      std::this_thread::yield();

      driver::ModbusResponseApdu apdu;
      uint8_t from = 0;
      uint32_t length = 0;
      if (driver_->ReadDeviceIdentification_Req(1, 0) != 0) {
        next = true;
        break;
      }
      // A damaged answer gets one more try, as the name read does; silence
      // does not, so that a walk over silent slaves lasts no longer.
      const int identCode = driver_->GetModbusResponse(from, &length, apdu);
      const Identity identity =
          identCode == 0 ? Identify(apdu.bytes, std::min<size_t>(length, sizeof apdu.bytes))
          : DamagedOnTheLine(identCode) ? Identity::Damaged
                                        : Identity::Other;
      if (identity == Identity::Damaged && !identRetried) {
        identRetried = true;
        Trace(StrPrintf("Recherche Kavro : identification (Esclave=%d) illisible, nouvel essai",
                        slave));
        continue;
      }
      if (identity != Identity::Kavro) {
        next = true;
        break;
      }

      if (driver_->ReadHoldingRegisters_Req(2000, 15) != 0) {
        Trace(StrPrintf("Recherche Kavro : ReadHoldingRegisters_Req (%d, %d) : ERREUR", 2000, 15));
        overall = false;
        if (++retries > 1) end = true;
        continue;
      }
      Trace(StrPrintf("Recherche Kavro : ReadHoldingRegisters_Req (%d, %d) : OK", 2000, 15));
      std::this_thread::yield();
      const int code = GetAnswer(apdu);
      if (code != 0 || apdu.bytes[1] != 30) {
        if (code == 3)
          Trace(StrPrintf("Recherche Kavro : GetModbusResponse (%d, %d) : TimeOut", 2000, 15));
        else
          Trace(StrPrintf("Recherche Kavro : GetModbusResponse (%d, %d) : ERREUR (Retour=%d)", 2000,
                          15, code));
        if (++retries > 1) next = true;
        continue;
      }
      Trace(StrPrintf("Recherche Kavro : GetModbusResponse (%d, %d) : OK\r\n", 2000, 15));
      // The first 30 bytes of the cabinet's record: cabinetId, deviceName.
      {
        std::lock_guard lock(paramsMutex_);
        std::memset(devices_.description, 0, sizeof devices_.description);
        std::memcpy(devices_.description, apdu.bytes + 2, 20);
        DeviceEntry& e = devices_.entries[found];
        e.slave = slave;
        std::memset(e.name, 0, sizeof e.name);
        std::memcpy(e.name, apdu.bytes + 22, 10);
      }
      ++found;
      Windows().DeviceListChanged();
      if (currentKind.load() == kKindSerial && first) {
        first = false;
        switch (AskConnection()) {
        case kChoiceConnect:
          Windows().CloseDeviceList();
          selectedSlave.store(slave);
          slaveChosen.store(0);
          SetConnected(true);
          end = true;
          break;
        case kChoiceShowList:
          cancelSearch.store(0);
          ShowDeviceList();
          break;
        case kChoiceStop:
          cancelSearch.store(1);
          break;
        default:
          break;
        }
      }
      next = true;
    }
    if (end) break;
    ++slave;
  }
  cancelSearch.store(0);
  searchDone.store(1);
  if (!overall) found = 0;
  probeSlave.store(0);
  probeRetry.store(0);
  Windows().DeviceListChanged();
  return found;
}

} // namespace qel
