#pragma once
// CRC-16 of Modbus RTU frames (polynomial 0xA001 reflected, initial 0xFFFF).
// The value goes on the wire low byte first.
#include <cstddef>
#include <cstdint>

namespace qel::modbus {

uint16_t Crc16(const uint8_t* data, size_t size);

} // namespace qel::modbus
