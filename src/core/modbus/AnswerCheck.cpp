/*
 * Validates a received answer PDU against its request. CheckAnswer rejects empty or oversized
 * input, recognises a two-byte exception answer and requires the answer's function code to match
 * the request's. It then hands off to one checker per function. Each checker first confirms that
 * every length and count agrees with the bytes received (Malformed otherwise), then that the
 * answer fits what was asked (Mismatch otherwise).
 */
#include "modbus/AnswerCheck.h"

namespace qel::modbus {
namespace {

AnswerStatus CheckReadHolding(const Bytes& req, const uint8_t* pdu, size_t size) {
  // The byte count must cover exactly the rest and be even; asking for 10 registers expects a
  // count of 20 in a 22-byte PDU.
  if (size < 2 || size != 2u + pdu[1] || (pdu[1] & 1)) return AnswerStatus::Malformed;
  return pdu[1] == 2 * GetU16(&req[3]) ? AnswerStatus::Ok : AnswerStatus::Mismatch;
}

AnswerStatus CheckWriteMultiple(const Bytes& req, const uint8_t* pdu, size_t size) {
  if (size != 5) return AnswerStatus::Malformed;
  // The answer must echo the request's start address and register count.
  const bool echo = GetU16(&pdu[1]) == GetU16(&req[1]) && GetU16(&pdu[3]) == GetU16(&req[3]);
  return echo ? AnswerStatus::Ok : AnswerStatus::Mismatch;
}

// Sub-responses: a length byte (counting the reference type), the
// reference type 6, then the record's registers; one per sub-request.
AnswerStatus CheckReadFileRecord(const Bytes& req, const uint8_t* pdu, size_t size) {
  if (size < 2 || size != 2u + pdu[1]) return AnswerStatus::Malformed;
  // The request is function code, byte count, then 7 bytes per sub-request, so the number of subs
  // follows from its size.
  const size_t subCount = (req.size() - 2) / 7;
  size_t pos = 2;
  for (size_t i = 0; i < subCount; ++i) {
    if (pos + 2 > size) return AnswerStatus::Malformed;
    const size_t len = pdu[pos];
    if (len < 1 || pos + 1 + len > size || pdu[pos + 1] != kFileReferenceType || ((len - 1) & 1))
      return AnswerStatus::Malformed;
    const uint16_t asked = GetU16(&req[2 + 7 * i + 5]);
    // len counts the reference type, so asking for 4 registers means len 9.
    if (len - 1 != 2u * asked) return AnswerStatus::Mismatch;
    pos += 1 + len;
  }
  // Bytes left after the last expected sub-response make the answer malformed.
  return pos == size ? AnswerStatus::Ok : AnswerStatus::Malformed;
}

// Header: MEI type, read code, conformity, more follows, next object,
// object count; then objects as id, length, value.
AnswerStatus CheckDeviceId(const Bytes& req, const uint8_t* pdu, size_t size) {
  if (size < 7) return AnswerStatus::Malformed;
  // The read code must echo the one that was asked for.
  if (pdu[1] != kMeiReadDeviceId || pdu[2] != req[2]) return AnswerStatus::Mismatch;
  size_t pos = 7;
  for (unsigned i = 0; i < pdu[6]; ++i) {
    // Each object's declared length must fit within the bytes received before the walk moves past
    // it.
    if (pos + 2 > size || pos + 2 + pdu[pos + 1] > size) return AnswerStatus::Malformed;
    pos += 2u + pdu[pos + 1];
  }
  return pos == size ? AnswerStatus::Ok : AnswerStatus::Malformed;
}

} // namespace

AnswerStatus CheckAnswer(const Bytes& request, const uint8_t* pdu, size_t size) {
  if (request.empty() || pdu == nullptr || size == 0 || size > kMaxPduSize)
    return AnswerStatus::Malformed;
  const uint8_t fc = request[0];
  if (pdu[0] == (fc | kExceptionFlag))
    return size == 2 ? AnswerStatus::Exception : AnswerStatus::Malformed;
  if (pdu[0] != fc) return AnswerStatus::Mismatch;
  switch (fc) {
  case kReadHoldingRegisters:
    // The request size is checked here so the helpers can read request fields at fixed offsets
    // without going past its end.
    return request.size() == 5 ? CheckReadHolding(request, pdu, size) : AnswerStatus::Mismatch;
  case kWriteMultipleRegisters:
    return request.size() >= 6 ? CheckWriteMultiple(request, pdu, size) : AnswerStatus::Mismatch;
  case kReadFileRecord:
    return request.size() >= 2 ? CheckReadFileRecord(request, pdu, size) : AnswerStatus::Mismatch;
  case kEncapsulatedInterface:
    return request.size() == 4 ? CheckDeviceId(request, pdu, size) : AnswerStatus::Mismatch;
  default:
    return AnswerStatus::Mismatch;
  }
}

} // namespace qel::modbus
