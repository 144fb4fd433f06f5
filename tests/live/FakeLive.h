/*
 * A LiveSource double whose live copy is a plain array the test fills: status bytes go at
 * kLiveStatusOffset, and 32-bit values and 4-byte measures are copied in host byte order, measure
 * k at kLiveMeasureOffset + 4k. Clearing comm makes IsCommOK and every copy fail, which is how
 * tests model a lost link.
 */
#pragma once
// The link's live copy as a test sets it.
#include <array>
#include <cstdint>
#include <cstring>

#include "live/LiveSource.h"

namespace qeltest {

class FakeLive : public qel::LiveSource {
public:
  bool IsCommOK() const override { return comm; }
  bool CopyLiveBytes(size_t offset, size_t count, void* destination) const override {
    // A range ending past kLiveBlocksSize fails without copying anything.
    if (!comm || offset + count > bytes.size()) return false;
    std::memcpy(destination, bytes.data() + offset, count);
    return true;
  }
  // The setters write without bounds checks, so byte and k must stay inside the array.
  void SetStatusByte(size_t byte, uint8_t value) { bytes[qel::kLiveStatusOffset + byte] = value; }
  void SetStatus32(size_t byte, uint32_t value) {
    std::memcpy(bytes.data() + qel::kLiveStatusOffset + byte, &value, 4);
  }
  void SetMeasure(int k, int32_t raw) {
    std::memcpy(bytes.data() + qel::kLiveMeasureOffset + 4 * static_cast<size_t>(k), &raw, 4);
  }

  bool comm = true;
  std::array<uint8_t, qel::kLiveBlocksSize> bytes{};
};

} // namespace qeltest
