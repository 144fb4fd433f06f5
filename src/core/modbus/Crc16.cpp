/*
 * Computes the Modbus RTU CRC-16 one byte at a time from a 256-entry table built at compile time;
 * each entry is its index after eight shift-and-xor steps.
 */
#include "modbus/Crc16.h"

#include <array>

namespace qel::modbus {
namespace {

constexpr std::array<uint16_t, 256> MakeTable() {
  std::array<uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    uint16_t crc = static_cast<uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit)
      crc =
          (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    table[i] = crc;
  }
  return table;
}

constexpr auto kTable = MakeTable();

} // namespace

uint16_t Crc16(const uint8_t* data, size_t size) {
  // With size 0 the result is this initial 0xFFFF.
  uint16_t crc = 0xFFFF;
  for (size_t i = 0; i < size; ++i)
    crc = static_cast<uint16_t>((crc >> 8) ^ kTable[(crc ^ data[i]) & 0xFF]);
  return crc;
}

} // namespace qel::modbus
