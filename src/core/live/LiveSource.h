#pragma once
// Where the live pages and the document's sampling read the cabinet's live
// registers: the link's LiveBlocks (178 bytes, host order): the status block
// (registers 100..125) at byte 0, the measure block (1000..1041) at byte 52,
// the third block (1500..1520) at byte 136.
#include <cstddef>
#include <cstdint>

namespace qel {

inline constexpr size_t kLiveStatusOffset = 0;
inline constexpr size_t kLiveStatusSize = 52;
inline constexpr size_t kLiveMeasureOffset = 52;
inline constexpr size_t kLiveMeasureSize = 84;
inline constexpr size_t kLiveThirdOffset = 136;
inline constexpr size_t kLiveThirdSize = 42;
inline constexpr size_t kLiveBlocksSize = 178;

class LiveSource {
public:
  virtual ~LiveSource() = default;
  // The last poll cycle succeeded.
  virtual bool IsCommOK() const = 0;
  // Copies `count` bytes of LiveBlocks from `offset` when communicating;
  // false (and nothing copied) otherwise.
  virtual bool CopyLiveBytes(size_t offset, size_t count, void* destination) const = 0;
};

} // namespace qel
