// Register runs between the link and the cabinet: the one write routine
// and the configuration read and write.
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "config/SwapConfigImage.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "text/Format.h"

namespace qel {
namespace {

// Each Modbus request moves at most one chunk: 120 registers, which is 240 bytes.
constexpr int kChunkRegisters = 120;
constexpr int kChunkBytes = 240;
constexpr int kReadRetries = 5;
// The configuration occupies registers 2000 to 4451, which is byte 4000 onward in WriteRegisters'
// byte addressing.
constexpr int kConfigFirstRegister = 2000;
constexpr int kConfigRegisters = 2452;

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Wire-order bytes (high byte first) to host-order words.
void WireToWords(const uint8_t* bytes, size_t words, uint16_t* out) {
  // Words are read high byte first: bytes 0x12, 0x34 give 0x1234.
  for (size_t i = 0; i < words; ++i)
    out[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
}

} // namespace

bool CLiaison::WriteRegisters(uint32_t byteOffset, const uint8_t* data, uint32_t byteCount) {
  if (!commOK.load() || byteCount == 0) return false;
  if (byteOffset & 1u) {
    // The register holding the addressed byte is written whole: start one
    // byte earlier. An odd count would then leave the addressed last byte
    // out (sent as zero padding), so it grows by one.
    --byteOffset;
    --data;
    if (byteCount & 1u) ++byteCount;
  }
  const uint32_t first = byteOffset / 2;
  Exchange exchange(*this);
  if (!commOK.load() || !driver_) return false;
  // There is one retry budget for the whole write, not one per chunk. Once it is spent, the next
  // missing answer ends the write.
  int retries = kRetryBudget;
  driver::ModbusResponseApdu apdu;
  // Sends one chunk until its answer comes or the retries run out.
  auto send = [&](uint32_t start, int registers, const uint16_t* words, const char* countText) {
    for (;;) {
      // A request that cannot be sent ends the write at once; only a missing answer is retried,
      // after a 500 ms pause.
      if (driver_->WriteMultipleRegisters_Req(static_cast<uint16_t>(start),
                                              static_cast<uint16_t>(registers), words) != 0) {
        Trace(StrPrintf("WriteMultipleRegisters_Req (%u, %s) : ERREUR", start, countText));
        return false;
      }
      Trace(StrPrintf("WriteMultipleRegisters_Req (%u, %s) : OK", start, countText));
      if (GetAnswer(apdu) == 0) {
        Trace(StrPrintf("GetModbusResponse (%u, %s) : OK", start, countText));
        return true;
      }
      Trace(StrPrintf("GetModbusResponse (%u, %s) : ERREUR", start, countText));
      if (retries <= 0) return false;
      --retries;
      SleepMs(500);
    }
  };
  // For example, 500 bytes make two full chunks at registers first and first+120, followed by a
  // 20-byte rest sent as 10 registers at first+240.
  const uint32_t chunks = byteCount / kChunkBytes;
  uint16_t words[kChunkRegisters];
  for (uint32_t i = 0; i < chunks; ++i) {
    Ui().PumpEvents();
    WireToWords(data + i * kChunkBytes, kChunkRegisters, words);
    if (!send(first + kChunkRegisters * i, kChunkRegisters, words, "120")) return false;
  }
  const uint32_t rest = byteCount % kChunkBytes;
  if (rest != 0) {
    // The tail buffer is zero-filled, so an odd rest sends a zero low byte in its last register.
    // For example, a rest of 5 bytes sends 3 registers.
    uint8_t tail[kChunkBytes] = {};
    std::memcpy(tail, data + chunks * kChunkBytes, rest);
    const int registers = static_cast<int>((rest + 1) / 2);
    WireToWords(tail, static_cast<size_t>(registers), words);
    const std::string countText = StrPrintf("(%u+1)/2", rest);
    if (!send(first + kChunkRegisters * chunks, registers, words, countText.c_str())) return false;
  }
  return true;
}

bool CLiaison::ReadConfiguration() {
  Exchange exchange(*this);
  if (!driver_) return false;
  std::vector<uint8_t> image(kConfigRecordSize, 0);
  // The read also shares one retry budget across all of its chunks.
  int retries = kReadRetries;
  const int chunks = kConfigRegisters / kChunkRegisters; // 20, then 52 registers
  for (int i = 0; i <= chunks; ++i) {
    const bool tail = i == chunks;
    const int start = kConfigFirstRegister + kChunkRegisters * i;
    const int count = tail ? kConfigRegisters % kChunkRegisters : kChunkRegisters;
    for (;;) {
      Ui().PumpEvents();
      // The cancel flag is tested right after events are pumped, so a cancel set meanwhile stops
      // the read before the next request.
      if (cancelTransfer.load()) {
        Trace("Lecture de la configuration annulée");
        return false;
      }
      if (driver_->ReadHoldingRegisters_Req(static_cast<uint16_t>(start),
                                            static_cast<uint16_t>(count)) != 0) {
        Trace(StrPrintf("ReadHoldingRegisters_Req (%d, %d) : ERREUR", start, count));
        return false;
      }
      Trace(StrPrintf("ReadHoldingRegisters_Req (%d, %d) : OK", start, count));
      driver::ModbusResponseApdu apdu;
      // An answer counts only if its byte-count field equals 2 * count. Any other answer is
      // retried like a missing one.
      if (GetAnswer(apdu) == 0 && apdu.bytes[1] == 2 * count) {
        Trace(StrPrintf("GetModbusResponse (%d, %d) : OK", start, count));
        // Chunk i lands at byte 240 * i, so the 52-register tail fills bytes 4800 to 4903.
        std::memcpy(image.data() + kChunkBytes * i, apdu.bytes + 2, 2u * count);
        break;
      }
      Trace(StrPrintf("GetModbusResponse (%d, %d) : ERREUR", start, count));
      if (retries <= 0) return false;
      --retries;
      // The 300 ms pause happens only between retries of the tail; the earlier chunks retry at
      // once.
      if (tail) SleepMs(300);
    }
  }
  // The image is converted by SwapConfigImage before record_ takes it. If any chunk fails, record_
  // stays untouched.
  SwapConfigImage(image.data());
  std::memcpy(record_.Bytes(), image.data(), kConfigRecordSize);
  return true;
}

bool CLiaison::WriteConfiguration() {
  // A copy is swapped, so record_ keeps its own byte order. The write starts at byte 4000, which
  // is register 2000.
  std::vector<uint8_t> image(record_.Bytes(), record_.Bytes() + kConfigRecordSize);
  SwapConfigImage(image.data());
  return WriteRegisters(2 * kConfigFirstRegister, image.data(), kConfigRecordSize);
}

void CLiaison::PrepareConfigWrite() {
  SwapConfigImage(configStaging_);
}

int CLiaison::GetDeviceVersion() {
  uint8_t bytes[2];
  // Reads status bytes 2 and 3, high byte first: bytes 1 and 5 give 261. The result is 0 when the
  // copy fails.
  if (!CopyLiveBytes(2, 2, bytes)) return 0;
  return bytes[0] * 256 + bytes[1];
}

} // namespace qel
