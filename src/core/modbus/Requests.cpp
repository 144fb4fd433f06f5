/*
 * Encodes request PDUs as a function code followed by big-endian fields written through PutU16;
 * each function returns a new vector ready for RTU framing.
 */
#include "modbus/Requests.h"

namespace qel::modbus {

Bytes ReadHoldingRequest(uint16_t start, uint16_t count) {
  Bytes pdu{kReadHoldingRegisters};
  PutU16(pdu, start);
  PutU16(pdu, count);
  return pdu;
}

Bytes WriteMultipleRequest(uint16_t start, const uint16_t* values, uint16_t count) {
  Bytes pdu{kWriteMultipleRegisters};
  PutU16(pdu, start);
  PutU16(pdu, count);
  // The byte count fits in one byte only for counts up to 127; per the header, keeping count
  // within 123 is the caller's job.
  pdu.push_back(static_cast<uint8_t>(count * 2));
  for (uint16_t i = 0; i < count; ++i)
    PutU16(pdu, values[i]);
  return pdu;
}

Bytes ReadFileRecordRequest(const FileSubRequest* subs, size_t count) {
  // Each sub-request takes 7 bytes: reference type, file, record and length.
  Bytes pdu{kReadFileRecord, static_cast<uint8_t>(count * 7)};
  for (size_t i = 0; i < count; ++i) {
    pdu.push_back(kFileReferenceType);
    PutU16(pdu, subs[i].file);
    PutU16(pdu, subs[i].record);
    PutU16(pdu, subs[i].length);
  }
  return pdu;
}

Bytes ReadDeviceIdRequest(uint8_t readCode, uint8_t objectId) {
  return Bytes{kEncapsulatedInterface, kMeiReadDeviceId, readCode, objectId};
}

} // namespace qel::modbus
