/*
 * Frames Modbus RTU traffic. RtuEncode adds the slave address and the low-byte-first CRC, and
 * RtuCrcOk checks it. RtuFrameLength works out a frame's total size from the bytes received so
 * far, for either direction. RtuAssembler buffers bytes and uses that length to report an empty,
 * partial, complete or unsizable frame; Take removes one frame, or everything when no length is
 * known.
 */
#include "modbus/RtuFrame.h"

#include "modbus/Crc16.h"

namespace qel::modbus {
namespace {

// Answer sizes, counted from the slave address, CRC included.
int AnswerLength(const uint8_t* f, size_t n) {
  const uint8_t fc = f[1];
  // An exception answer is slave, function, code and CRC: 5 bytes.
  if (fc & kExceptionFlag) return 5;
  switch (fc) {
  case kReadHoldingRegisters:
  case kReadFileRecord:
    // Slave, function, byte count, data and CRC: an answer with 10 registers has count 20 and a
    // length of 25.
    return n < 3 ? 0 : 5 + f[2];
  case kWriteMultipleRegisters:
    return 8;
  case kEncapsulatedInterface: {
    // slave, fc, MEI, code, conformity, more, next, count, then objects.
    if (n < 8) return 0;
    size_t pos = 8;
    for (unsigned i = 0; i < f[7]; ++i) {
      if (pos + 2 > n) return 0;
      pos += 2u + f[pos + 1];
      // -1 when the objects would take the frame past 256 bytes, so the frame can only end at a
      // silence.
      if (pos + 2 > kMaxRtuFrame) return -1;
    }
    return static_cast<int>(pos + 2);
  }
  default:
    return -1;
  }
}

int RequestLength(const uint8_t* f, size_t n) {
  switch (f[1]) {
  case kReadHoldingRegisters:
    return 8;
  case kWriteMultipleRegisters:
    // Slave, function, start, count, the byte count at f[6], the data and the CRC.
    return n < 7 ? 0 : 9 + f[6];
  case kReadFileRecord:
    return n < 3 ? 0 : 5 + f[2];
  case kEncapsulatedInterface:
    return 7;
  default:
    return -1;
  }
}

} // namespace

Bytes RtuEncode(uint8_t slave, const Bytes& pdu) {
  Bytes frame;
  frame.reserve(pdu.size() + 3);
  frame.push_back(slave);
  frame.insert(frame.end(), pdu.begin(), pdu.end());
  const uint16_t crc = Crc16(frame.data(), frame.size());
  frame.push_back(static_cast<uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<uint8_t>(crc >> 8));
  return frame;
}

bool RtuCrcOk(const uint8_t* frame, size_t size) {
  if (size < 4) return false;
  const uint16_t crc = Crc16(frame, size - 2);
  return frame[size - 2] == (crc & 0xFF) && frame[size - 1] == (crc >> 8);
}

int RtuFrameLength(const uint8_t* frame, size_t size, bool answer) {
  // The function code is the second byte, so nothing can be told before two bytes arrive.
  if (size < 2) return 0;
  const int len = answer ? AnswerLength(frame, size) : RequestLength(frame, size);
  return len > static_cast<int>(kMaxRtuFrame) ? -1 : len;
}

void RtuAssembler::Feed(const uint8_t* data, size_t size) {
  buffer_.insert(buffer_.end(), data, data + size);
}

RtuAssembler::State RtuAssembler::state() const {
  if (buffer_.empty()) return State::Empty;
  const int len = RtuFrameLength(buffer_.data(), buffer_.size(), answers_);
  if (len < 0) return State::Unsized;
  if (len == 0 || buffer_.size() < static_cast<size_t>(len)) return State::Partial;
  return State::Complete;
}

Bytes RtuAssembler::Take() {
  Bytes frame;
  const int len = RtuFrameLength(buffer_.data(), buffer_.size(), answers_);
  if (len > 0 && buffer_.size() >= static_cast<size_t>(len)) {
    frame.assign(buffer_.begin(), buffer_.begin() + len);
    buffer_.erase(buffer_.begin(), buffer_.begin() + len);
  } else {
    // With no usable length, everything received is returned and the buffer is emptied.
    frame.swap(buffer_);
  }
  return frame;
}

} // namespace qel::modbus
