/*
 * Holds the bypass page's logic. BypassByte sets or clears one power unit's bit in a status byte.
 * SetBypass reads the live byte through the link, changes that bit and writes it back.
 * UnitGridTexts formats one unit's grid column from ring means.
 */
#include "devicepages/BypassTest.h"

#include "link/Liaison.h"
#include "text/Format.h"
#include "transfer/DocumentTransfer.h"

namespace qel {
namespace {

constexpr double kLowCurrent = 4.0;

} // namespace

uint8_t BypassByte(uint8_t byte10, int unit, bool on) {
  if (unit < 1 || unit > kPowerUnits) return byte10;
  // Unit 1 maps to bit 0 (0x01) and unit 3 to bit 2 (0x04).
  const uint8_t bit = static_cast<uint8_t>(1u << (unit - 1));
  return on ? static_cast<uint8_t>(byte10 | bit) : static_cast<uint8_t>(byte10 & ~bit);
}

bool SetBypass(CLiaison& link, int unit, bool on) {
  uint8_t byte = 0;
  if (unit < 1 || unit > kPowerUnits || !link.CopyLiveBytes(kBypassByte, 1, &byte)) return false;
  return WriteStatusByte(link, kBypassByte, BypassByte(byte, unit, on));
}

std::array<std::string, kUnitGridRows> UnitGridTexts(const LiveRings& rings, int unit,
                                                     bool phasePresent) {
  const int u = unit - 1;
  // The ring index is 3 × row + unit − 1, so for unit 2 row 4 reads ring 13.
  auto mean = [&](int row) { return MeasureMean(rings, 3 * row + u); };
  std::array<std::string, kUnitGridRows> t;
  t[0] = StrPrintf("%.0f", mean(0));
  t[1] = mean(1) <= 0.5 ? "0.0" : StrPrintf("%.1f", mean(1));
  t[2] = mean(2) <= 5.0 ? "0" : StrPrintf("%.0f", mean(2));
  t[3] = StrPrintf("%.2f", mean(3));
  // Rows 4 and up are divided by 1000 and shown with three decimals: a mean of 1234 reads "1.234".
  for (int row = 4; row < kUnitGridRows; ++row)
    t[static_cast<size_t>(row)] = StrPrintf("%.3f", mean(row) * 0.001);
  if (mean(1) <= kLowCurrent || !phasePresent) {
    t[1] = StrPrintf("I<%d", 4);
    static const std::string kStar = "*";
    for (int row : {3, 4, 5, 6})
      t[static_cast<size_t>(row)] = kStar;
  }
  return t;
}

} // namespace qel
