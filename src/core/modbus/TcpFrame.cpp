/*
 * Builds Modbus TCP frames and cuts a received byte stream back into them. TcpEncode puts the MBAP
 * header before a PDU and ParseMbap reads and checks one. TcpAssembler buffers the bytes it is fed
 * until state() sees a whole frame, which Take then removes from the front.
 */
#include "modbus/TcpFrame.h"

namespace qel::modbus {

Bytes TcpEncode(uint16_t transaction, uint8_t unit, const Bytes& pdu) {
  Bytes frame;
  frame.reserve(kMbapSize + pdu.size());
  PutU16(frame, transaction);
  PutU16(frame, 0);
  // The length field counts the unit byte plus the PDU, hence + 1: a 5-byte PDU gives 6.
  PutU16(frame, static_cast<uint16_t>(pdu.size() + 1));
  frame.push_back(unit);
  frame.insert(frame.end(), pdu.begin(), pdu.end());
  return frame;
}

bool ParseMbap(const uint8_t* p, Mbap& out) {
  out.transaction = GetU16(p);
  out.protocol = GetU16(p + 2);
  out.length = GetU16(p + 4);
  out.unit = p[6];
  return out.protocol == 0 && out.length >= 2 && out.length <= kMaxPduSize + 1;
}

TcpAssembler::State TcpAssembler::state() const {
  if (buffer_.size() < kMbapSize) return State::Partial;
  Mbap h;
  if (!ParseMbap(buffer_.data(), h)) return State::Invalid;
  // The length starts counting after the first 6 bytes (transaction, protocol, length), so a
  // length of 6 needs 12 buffered bytes.
  return buffer_.size() >= 6u + h.length ? State::Complete : State::Partial;
}

bool TcpAssembler::Take(Mbap& header, Bytes& pdu) {
  if (state() != State::Complete) return false;
  // state() has already accepted this header, so the result of this second parse is not needed.
  ParseMbap(buffer_.data(), header);
  const size_t total = 6u + header.length;
  pdu.assign(buffer_.begin() + kMbapSize, buffer_.begin() + static_cast<long>(total));
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(total));
  return true;
}

} // namespace qel::modbus
