// Reading the cabinet's logbook: its length, then its registers as
// consecutive file records of 120 registers.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "link/Liaison.h"
#include "text/Format.h"

namespace qel {
namespace {

// Retries after a failed answer: up to 11 attempts for one file record, 250 ms apart.
constexpr int kLogRetries = 10;
// The document's buffer: 655,360 bytes.
constexpr size_t kLogCapacity = 327680;

// Registers of a one-file answer (function, data length, sub-response
// length, reference type, then the record) when it holds `length` of them.
bool RecordData(const driver::ModbusResponseApdu& apdu, uint32_t size, uint16_t length,
                uint16_t* out) {
  const size_t bytes = 2u * length;
  // The answer must be a Read File Record reply (function 0x14) that fits the APDU, with reference
  // type 6 and a sub-response length counting the reference-type byte plus the data.
  if (size < 4 + bytes || size > sizeof apdu.bytes || apdu.bytes[0] != 0x14 ||
      apdu.bytes[2] != 1 + bytes || apdu.bytes[3] != 6)
    return false;
  std::memcpy(out, apdu.bytes + 4, bytes); // host-order words from the driver
  return true;
}

} // namespace

namespace {

// 0 on failure, with *ok cleared when given.
uint32_t ReadPointer(CLiaison& link, LinkDriver& driver, bool* ok = nullptr) {
  if (ok) *ok = false;
  // The logbook length is a 32-bit count of registers, held in registers 8000 and 8001.
  if (driver.ReadHoldingRegisters_Req(8000, 2) != 0) {
    link.Trace("ReadHoldingRegisters_Req (8000, 2) : ERREUR");
    return 0;
  }
  link.Trace("ReadHoldingRegisters_Req (8000, 2) : OK");
  driver::ModbusResponseApdu apdu;
  if (link.GetAnswer(apdu) != 0 || apdu.bytes[1] != 4) {
    link.Trace("GetModbusResponse (8000, 2) : ERREUR");
    return 0;
  }
  link.Trace("GetModbusResponse (8000, 2) : OK");
  if (ok) *ok = true;
  // Byte 1 is the byte count, which must be 4; the value follows with its high byte first.
  const uint8_t* b = apdu.bytes + 2;
  return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
         static_cast<uint32_t>(b[2]) << 8 | b[3];
}

} // namespace

uint32_t CLiaison::ReadLogPointer() {
  Exchange exchange(*this);
  return driver_ ? ReadPointer(*this, *driver_) : 0;
}

uint32_t CLiaison::ReadLogRecord(uint16_t* registers, size_t capacity, TransferProgress* progress) {
  Exchange exchange(*this);
  // Stays marked failed until the read completes; only a successful end or an empty logbook clears
  // it.
  logReadFailed_.store(true);
  if (!driver_) return 0;
  // A logbook longer than the buffer is read as far as the buffer goes.
  bool pointerRead = false;
  const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(
      ReadPointer(*this, *driver_, &pointerRead), std::min(capacity, kLogCapacity)));
  if (n == 0) {
    // A pointer of 0 that was read correctly is an empty logbook, not a failure.
    logReadFailed_.store(!pointerRead);
    return 0;
  }
  auto readFile = [&](uint16_t file, uint16_t length) {
    const driver::ReadFileRecordDesc desc{6, file, 0, length};
    int retries = kLogRetries;
    for (;;) {
      if (cancelTransfer.load()) {
        Trace("Lecture du journal de bord annulée");
        return false;
      }
      // A request that cannot be sent ends the read at once. Only a bad or missing answer is
      // retried, and each retry sends the request again.
      if (driver_->ReadFileRecord_Req(1, &desc) != 0) {
        Trace(StrPrintf("ReadFileRecord_Req (record #%d) : ERREUR", file));
        return false;
      }
      Trace(StrPrintf("ReadFileRecord_Req (record #%d) : OK", file));
      driver::ModbusResponseApdu apdu;
      uint8_t from = 0;
      uint32_t size = 0;
      if (driver_->GetModbusResponse(from, &size, apdu) == 0 &&
          RecordData(apdu, size, length,
                     registers + static_cast<size_t>(file) * kLogFileRegisters)) {
        Trace(StrPrintf("GetModbusResponse (record #%d) : OK", file));
        return true;
      }
      if (retries-- <= 0) {
        Trace(StrPrintf("GetModbusResponse (record #%d) : ERREUR", file));
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  };
  // With 120 registers per file, n = 250 reads files 0 and 1 whole and then 10 registers of file
  // 2.
  const uint32_t files = n / kLogFileRegisters;
  for (uint32_t i = 0; i < files; ++i) {
    if (progress) {
      progress->SetRange(0, static_cast<int>(files));
      progress->SetPosition(static_cast<int>(i));
      progress->ShowIndicator(i % 2 == 0);
    }
    // Any failed file, a cancel included, returns 0 and leaves logReadFailed_ set.
    if (!readFile(static_cast<uint16_t>(i), kLogFileRegisters)) return 0;
  }
  if (progress) progress->ShowIndicator(true);
  const uint32_t rest = n % kLogFileRegisters;
  if (rest != 0 && !readFile(static_cast<uint16_t>(files), static_cast<uint16_t>(rest))) return 0;
  if (progress) progress->ShowIndicator(true);
  logReadFailed_.store(false);
  return n;
}

} // namespace qel
