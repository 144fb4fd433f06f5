#pragma once
// Modbus TCP framing: the 7-byte MBAP header (transaction id, protocol 0,
// length of what follows, unit id) before the PDU.
#include "modbus/Pdu.h"

namespace qel::modbus {

inline constexpr size_t kMbapSize = 7;

struct Mbap {
  uint16_t transaction = 0;
  uint16_t protocol = 0;
  uint16_t length = 0; // unit id + PDU
  uint8_t unit = 0;
};

Bytes TcpEncode(uint16_t transaction, uint8_t unit, const Bytes& pdu);
// Reads the header at `p` (7 bytes). False when it cannot start a valid
// frame: protocol not 0, or a length outside 2..254.
bool ParseMbap(const uint8_t* p, Mbap& out);

// Cuts a TCP byte stream into frames.
class TcpAssembler {
public:
  enum class State { Partial, Complete, Invalid };
  void Feed(const uint8_t* data, size_t size) { buffer_.insert(buffer_.end(), data, data + size); }
  State state() const;
  // Takes the complete frame at the front: its header and its PDU.
  bool Take(Mbap& header, Bytes& pdu);
  void Clear() { buffer_.clear(); }

private:
  Bytes buffer_;
};

} // namespace qel::modbus
