#pragma once
// A live copy that does not change: a block of the link's LiveBlocks as
// recorded from a cabinet in service. The screenshots show the live pages
// filled from it when no cabinet is connected.
#include <array>
#include <cstdint>

#include "live/LiveSource.h"

namespace qel {

class RecordedLive : public LiveSource {
public:
  // A cabinet in service at nominal level, running cycle 1, three phases
  // of about 12 A.
  RecordedLive();
  explicit RecordedLive(const std::array<uint8_t, kLiveBlocksSize>& bytes) : bytes_(bytes) {}

  bool IsCommOK() const override { return true; }
  bool CopyLiveBytes(size_t offset, size_t count, void* destination) const override;

private:
  std::array<uint8_t, kLiveBlocksSize> bytes_{};
};

} // namespace qel
