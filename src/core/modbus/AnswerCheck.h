#pragma once
// Checks an answer PDU against the request it answers before anyone reads
// it: every count and length inside the answer must agree with the bytes
// received and with what was asked, so that no later reader can walk past
// the end of the buffer.
#include "modbus/Pdu.h"

namespace qel::modbus {

enum class AnswerStatus {
  Ok,
  Exception, // a well-formed exception answer; its code is pdu[1]
  Malformed, // short, oversized, or counts that disagree with the bytes
  Mismatch,  // well-formed but not the answer to this request
};

AnswerStatus CheckAnswer(const Bytes& request, const uint8_t* pdu, size_t size);

} // namespace qel::modbus
