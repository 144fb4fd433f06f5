/*
 * Decodes request PDUs on the server side and builds the matching answers. ParseRequest clears the
 * Request, stores the function code and lets one parser per function fill the start and count, the
 * written values, the file sub-requests or the device-id codes. It returns 0 when the request is
 * usable, or else the exception code to send back, which ExceptionAnswer turns into a two-byte
 * PDU. The answer builders encode each function's reply with big-endian registers.
 */
#include "modbus/ServerPdu.h"

#include <algorithm>

namespace qel::modbus {
namespace {

uint8_t ParseReadHolding(const uint8_t* pdu, size_t size, Request& out) {
  if (size != 5) return kIllegalDataValue;
  out.start = GetU16(pdu + 1);
  out.count = GetU16(pdu + 3);
  // Counts outside 1..125 are refused, including 0.
  return (out.count >= 1 && out.count <= kMaxReadRegisters) ? 0 : kIllegalDataValue;
}

uint8_t ParseWriteMultiple(const uint8_t* pdu, size_t size, Request& out) {
  if (size < 6) return kIllegalDataValue;
  out.start = GetU16(pdu + 1);
  out.count = GetU16(pdu + 3);
  const size_t bytes = pdu[5];
  // The byte count must be twice the register count and match the bytes received: 3 registers need
  // a count of 6 and a 12-byte PDU.
  if (out.count < 1 || out.count > kMaxWriteRegisters || bytes != 2u * out.count ||
      size != 6 + bytes)
    return kIllegalDataValue;
  for (uint16_t i = 0; i < out.count; ++i)
    out.values.push_back(GetU16(pdu + 6 + 2 * i));
  return 0;
}

uint8_t ParseReadFileRecord(const uint8_t* pdu, size_t size, Request& out) {
  if (size < 2) return kIllegalDataValue;
  const size_t bytes = pdu[1];
  // At least one 7-byte sub-request and at most 35 (245 bytes).
  if (bytes < 7 || bytes > 0xF5 || bytes % 7 != 0 || size != 2 + bytes) return kIllegalDataValue;
  size_t answerSize = 2;
  for (size_t pos = 2; pos < size; pos += 7) {
    if (pdu[pos] != kFileReferenceType) return kIllegalDataAddress;
    FileSubRequest sub{GetU16(pdu + pos + 1), GetU16(pdu + pos + 3), GetU16(pdu + pos + 5)};
    // This is the running size of the answer: each sub adds a length byte, the reference type and
    // its registers. One sub of 124 registers gives 252 and passes; one of 125 gives 254 and is
    // refused.
    answerSize += 2 + 2u * sub.length;
    if (sub.length == 0 || answerSize > kMaxPduSize) return kIllegalDataValue;
    out.files.push_back(sub);
  }
  return 0;
}

} // namespace

uint8_t ParseRequest(const uint8_t* pdu, size_t size, Request& out) {
  out = Request{};
  if (pdu == nullptr || size == 0 || size > kMaxPduSize) return kIllegalDataValue;
  out.function = pdu[0];
  switch (pdu[0]) {
  case kReadHoldingRegisters:
    return ParseReadHolding(pdu, size, out);
  case kWriteMultipleRegisters:
    return ParseWriteMultiple(pdu, size, out);
  case kReadFileRecord:
    return ParseReadFileRecord(pdu, size, out);
  case kEncapsulatedInterface:
    if (size != 4) return kIllegalDataValue;
    // Among encapsulated interface types, only Read Device Identification is accepted.
    if (pdu[1] != kMeiReadDeviceId) return kIllegalFunction;
    out.readCode = pdu[2];
    out.objectId = pdu[3];
    return 0;
  default:
    return kIllegalFunction;
  }
}

Bytes ExceptionAnswer(uint8_t function, uint8_t code) {
  return Bytes{static_cast<uint8_t>(function | kExceptionFlag), code};
}

Bytes ReadHoldingAnswer(const uint16_t* values, uint16_t count) {
  Bytes pdu{kReadHoldingRegisters, static_cast<uint8_t>(count * 2)};
  for (uint16_t i = 0; i < count; ++i)
    PutU16(pdu, values[i]);
  return pdu;
}

Bytes WriteMultipleAnswer(uint16_t start, uint16_t count) {
  Bytes pdu{kWriteMultipleRegisters};
  PutU16(pdu, start);
  PutU16(pdu, count);
  return pdu;
}

Bytes ReadFileRecordAnswer(const std::vector<std::vector<uint16_t>>& records) {
  Bytes pdu{kReadFileRecord, 0};
  for (const auto& record : records) {
    // The length byte counts the reference type plus two bytes per register.
    pdu.push_back(static_cast<uint8_t>(1 + 2 * record.size()));
    pdu.push_back(kFileReferenceType);
    for (uint16_t v : record)
      PutU16(pdu, v);
  }
  // The overall byte count is known only after all sub-responses have been added.
  pdu[1] = static_cast<uint8_t>(pdu.size() - 2);
  return pdu;
}

Bytes DeviceIdAnswer(uint8_t readCode, uint8_t conformity,
                     const std::vector<DeviceObject>& objects) {
  Bytes pdu{kEncapsulatedInterface, kMeiReadDeviceId, readCode, conformity, 0, 0, 0};
  uint8_t count = 0;
  for (const auto& object : objects) {
    const size_t len = std::min<size_t>(object.value.size(), 245);
    if (pdu.size() + 2 + len > kMaxPduSize) {
      // An object that would take the PDU past 253 bytes ends the answer and is named as the next
      // object to ask for. Two 120-byte values fit (251 bytes); a third non-empty one does not.
      pdu[4] = 0xFF; // more follows
      pdu[5] = object.id;
      break;
    }
    pdu.push_back(object.id);
    pdu.push_back(static_cast<uint8_t>(len));
    pdu.insert(pdu.end(), object.value.begin(), object.value.begin() + static_cast<long>(len));
    ++count;
  }
  pdu[6] = count;
  return pdu;
}

} // namespace qel::modbus
