#pragma once
// Modbus protocol data units: the function codes the cabinet speaks, their
// limits, and the big-endian helpers every encoder uses.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qel::modbus {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kReadHoldingRegisters = 0x03;
inline constexpr uint8_t kWriteMultipleRegisters = 0x10;
inline constexpr uint8_t kReadFileRecord = 0x14;
inline constexpr uint8_t kEncapsulatedInterface = 0x2B;
inline constexpr uint8_t kMeiReadDeviceId = 0x0E;
inline constexpr uint8_t kExceptionFlag = 0x80;
inline constexpr uint8_t kFileReferenceType = 6;

// Largest PDU of the protocol (256-byte RTU frame less address and CRC).
inline constexpr size_t kMaxPduSize = 253;
inline constexpr uint16_t kMaxReadRegisters = 125;
inline constexpr uint16_t kMaxWriteRegisters = 123;

// Exception codes a server answers with.
inline constexpr uint8_t kIllegalFunction = 1;
inline constexpr uint8_t kIllegalDataAddress = 2;
inline constexpr uint8_t kIllegalDataValue = 3;
inline constexpr uint8_t kServerDeviceFailure = 4;

inline uint16_t GetU16(const uint8_t* p) {
  return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
inline void PutU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
}

// One sub-request of Read File Record: `length` registers from `record`
// of file `file` (reference type 6).
struct FileSubRequest {
  uint16_t file = 0;
  uint16_t record = 0;
  uint16_t length = 0;
};

// One object of Read Device Identification.
struct DeviceObject {
  uint8_t id = 0;
  Bytes value;
};

} // namespace qel::modbus
