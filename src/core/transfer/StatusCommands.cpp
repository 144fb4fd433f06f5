// Small commands and reads through the status block (registers 100..125).
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "config/Document.h"
#include "link/Liaison.h"
#include "text/Format.h"
#include "transfer/DocumentTransfer.h"

namespace qel {
namespace {

constexpr uint32_t kStatusByteOffset = 200; // status byte Y is byte 200 + Y

// atol turns non-numeric text into 0. For example, "15" becomes 15000, stored as four bytes in
// host order.
bool WriteMilliseconds(CLiaison& link, size_t offset, const std::string& seconds) {
  const uint32_t ms = static_cast<uint32_t>(std::atol(seconds.c_str())) * 1000u;
  return WriteStatusBytes(link, offset, &ms, 4);
}

// Reserved byte, year - 2000 (0 before 2000), month, day, hour, minute,
// then the seconds as a 16-bit count of milliseconds.
bool WriteDateTime(CLiaison& link, size_t offset, std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  uint8_t bytes[8] = {};
  const int year = tm.tm_year + 1900;
  bytes[1] = static_cast<uint8_t>(year < 2000 ? 0 : year - 2000);
  bytes[2] = static_cast<uint8_t>(tm.tm_mon + 1);
  bytes[3] = static_cast<uint8_t>(tm.tm_mday);
  bytes[4] = static_cast<uint8_t>(tm.tm_hour);
  bytes[5] = static_cast<uint8_t>(tm.tm_min);
  // A leap second of 60 is written as 59. For example, 14:05:37 gives bytes[4]=14, bytes[5]=5 and
  // ms 37000.
  const uint16_t ms = static_cast<uint16_t>(std::min(tm.tm_sec, 59) * 1000);
  std::memcpy(bytes + 6, &ms, 2);
  return WriteStatusBytes(link, offset, bytes, sizeof bytes);
}

} // namespace

// The three steps short-circuit, so a failure skips the rest. Status byte Y is written from the
// staging copy at byte offset 200 + Y, which is register 100 + Y/2.
bool WriteStatusBytes(CLiaison& link, size_t byte, const void* data, size_t count) {
  return link.SetLiveBytes(byte, data, count) && link.PrepareStatusWrite() &&
         link.WriteRegisters(kStatusByteOffset + static_cast<uint32_t>(byte),
                             link.StatusStaging() + byte, static_cast<uint32_t>(count));
}

bool WriteStatusByte(CLiaison& link, size_t byte, uint8_t value) {
  // The register is written whole: two bytes from the addressed one (an
  // odd byte starts one byte lower, see WriteRegisters).
  if (byte >= kLiveStatusSize) return false;
  return link.SetLiveBytes(byte, &value, 1) && link.PrepareStatusWrite() &&
         link.WriteRegisters(kStatusByteOffset + static_cast<uint32_t>(byte),
                             link.StatusStaging() + byte, 2);
}

// On failure the views are refreshed and false is returned.
bool SendDelayCommand(CEclairagePublicDoc& doc, CLiaison& link, const std::string& seconds) {
  if (WriteMilliseconds(link, 32, seconds)) return true;
  doc.UpdateAllViews();
  return false;
}

bool SendModeDelay(CEclairagePublicDoc& doc, CLiaison& link, int mode, const std::string& seconds) {
  // Mode 1 uses byte 44, mode 2 byte 36 and mode 3 byte 40. Any other mode gives 0, which writes
  // nothing and takes the failure path.
  const size_t offset = mode == 1 ? 44 : mode == 2 ? 36 : mode == 3 ? 40 : 0;
  if (offset != 0 && WriteMilliseconds(link, offset, seconds)) return true;
  doc.UpdateAllViews();
  return false;
}

bool SendCommandFlag(CEclairagePublicDoc&, CLiaison& link) {
  uint8_t bytes[2];
  if (!link.CopyLiveBytes(14, 2, bytes)) return false;
  // Sets the bit of value 2 in byte 14. Byte 15 is written back as it was read.
  bytes[0] |= 2;
  return WriteStatusBytes(link, 14, bytes, 2);
}

bool WriteDateTimeA(CEclairagePublicDoc&, CLiaison& link, std::time_t when) {
  return WriteDateTime(link, 16, when);
}

bool WriteDateTimeB(CEclairagePublicDoc&, CLiaison& link, std::time_t when) {
  return WriteDateTime(link, 24, when);
}

bool SendTimeZone(CEclairagePublicDoc& doc, CLiaison& link, int hours, bool zoneFlag,
                  std::time_t when) {
  constexpr uint32_t kConfigByteOffset = 4000; // record byte X is byte 4000 + X
  const uint8_t flag = zoneFlag ? 1 : 0;
  link.SetConfigBytes(offsetof(ConfigRecord, clockZoneFlag), &flag, 1);
  link.PrepareConfigWrite();
  // Byte 663 is odd, so WriteRegisters starts one byte lower and writes the register covering
  // bytes 662 and 663.
  bool ok = link.WriteRegisters(kConfigByteOffset + 663, link.ConfigStaging() + 663, 2);
  // Hours are limited to the range -12..12 before conversion: 2 gives 120 minutes and 15 gives
  // 720.
  const int16_t minutes = static_cast<int16_t>(std::clamp(hours, -12, 12) * 60);
  link.SetConfigBytes(offsetof(ConfigRecord, clockOffsetMinutes), &minutes, 2);
  link.PrepareConfigWrite();
  // Because ok sits on the right of &&, every write is still attempted after an earlier one fails.
  ok = link.WriteRegisters(kConfigByteOffset + 660, link.ConfigStaging() + 660, 2) && ok;
  ok = WriteDateTimeB(doc, link, when) && ok;
  return ok;
}

std::string DeviceClockText(CLiaison& link) {
  uint8_t b[kLiveStatusSize];
  if (!link.CopyLiveBytes(0, kLiveStatusSize, b)) return "";
  uint16_t ms;
  std::memcpy(&ms, b + 22, 2);
  // This reads back the layout WriteDateTime puts at byte 16: byte 17 holds year - 2000, then
  // month, day, hour, minute, and the milliseconds at bytes 22-23. The text shows day/month/year
  // hour:minute:second, with ms 37000 shown as 37. The result is empty when the copy fails.
  return StrPrintf("%02d/%02d/%02d %02d:%02d:%02d", b[19], b[18], b[17] + 2000, b[20], b[21],
                   ms / 1000);
}

bool IsDeviceReady(CLiaison& link) {
  uint16_t word = 0;
  // The device counts as ready only when the first two status bytes, read in host order, equal
  // this fixed word.
  return link.CopyLiveBytes(0, 2, &word) && word == 4660;
}

int GetDeviceVersion(CLiaison& link) {
  return link.GetDeviceVersion();
}

} // namespace qel
