#pragma once
// The server's side of the PDUs: decoding a request (refusing any whose
// counts disagree with its bytes) and encoding the answers.
#include <string>

#include "modbus/Pdu.h"

namespace qel::modbus {

struct Request {
  uint8_t function = 0;
  uint16_t start = 0; // read/write holding registers
  uint16_t count = 0;
  std::vector<uint16_t> values;       // write multiple registers
  std::vector<FileSubRequest> files;  // read file record
  uint8_t readCode = 0, objectId = 0; // read device identification
};

// Decodes `pdu` into `out`. Returns 0, or the exception code to answer
// with (illegal function for an unknown code, illegal value for counts out
// of range or inconsistent with the bytes received).
uint8_t ParseRequest(const uint8_t* pdu, size_t size, Request& out);

Bytes ExceptionAnswer(uint8_t function, uint8_t code);
Bytes ReadHoldingAnswer(const uint16_t* values, uint16_t count);
Bytes WriteMultipleAnswer(uint16_t start, uint16_t count);
// One record of registers per sub-request, in order.
Bytes ReadFileRecordAnswer(const std::vector<std::vector<uint16_t>>& records);
// Objects are taken in order while they fit in one PDU; the rest is left
// for a follow-up request (more-follows set, next object id given).
Bytes DeviceIdAnswer(uint8_t readCode, uint8_t conformity,
                     const std::vector<DeviceObject>& objects);

} // namespace qel::modbus
