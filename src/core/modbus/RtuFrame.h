#pragma once
// RTU framing: slave address, PDU, CRC-16 (low byte first). A frame ends
// where its function code says (read from the bytes received so far) or,
// for a function we cannot size, at a silent interval on the line.
#include "modbus/Pdu.h"

namespace qel::modbus {

inline constexpr size_t kMaxRtuFrame = 256;

Bytes RtuEncode(uint8_t slave, const Bytes& pdu);
// Whether the last two bytes of `frame` are the CRC of the others.
bool RtuCrcOk(const uint8_t* frame, size_t size);

// The total length of the frame that begins with the `size` bytes at
// `frame`: > 0 when known, 0 when more bytes are needed to tell, -1 when
// the function cannot be sized (the frame ends at a silence).
// `answer` selects the direction: answers from a server or requests.
int RtuFrameLength(const uint8_t* frame, size_t size, bool answer);

// Collects received bytes into one frame.
class RtuAssembler {
public:
  explicit RtuAssembler(bool answers) : answers_(answers) {}

  enum class State { Empty, Partial, Complete, Unsized };
  // Appends bytes; bytes past a complete frame are kept for the next one.
  void Feed(const uint8_t* data, size_t size);
  State state() const;
  // The complete frame (state Complete), or everything received (after a
  // silence, for an Unsized or Partial frame); removes it.
  Bytes Take();
  void Clear() { buffer_.clear(); }
  size_t size() const { return buffer_.size(); }

private:
  bool answers_;
  Bytes buffer_;
};

} // namespace qel::modbus
