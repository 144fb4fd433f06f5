/*
 * A fixed LiveSource whose constructor writes a set of status fields and the 21 measure values
 * into a zeroed 178-byte image. CopyLiveBytes serves any in-range slice of it, and communication
 * is always reported.
 */
#include "live/RecordedLive.h"

#include <cstring>

namespace qel {
namespace {

// Host-order values of a cabinet at 18:30 on a December evening.
constexpr int32_t kMeasures[21] = {231200,  229400, 230100, 12140,   11820,   12460,   210300,
                                   209800,  210100, 921,    918,     925,     2348700, 2276900,
                                   2421000, 994300, 978100, 1019400, 2553100, 2480200, 2617000};

} // namespace

RecordedLive::RecordedLive() {
  uint8_t* status = bytes_.data() + kLiveStatusOffset;
  const uint16_t ready = 0x1234;
  std::memcpy(status, &ready, 2);
  status[2] = 1; // version 1.4
  status[3] = 4;
  status[5] = 1;    // cycle 1
  // 0x41 sets bit 6 (cabinet active) and level bits 01, which LevelText shows as "Nominale".
  status[8] = 0x41; // active, nominal level
  status[9] = 2;
  const uint8_t clock[7] = {0, 26, 12, 13, 18, 30, 0}; // 13/12/2026 18:30
  std::memcpy(status + 16, clock, sizeof clock);
  // Host-order milliseconds: general delay 0, mode 2 30 s, mode 3 45 s, mode 1 120 s.
  const uint32_t delays[4] = {0, 30000, 45000, 120000}; // bytes 32, 36, 40, 44
  std::memcpy(status + 32, delays, sizeof delays);
  std::memcpy(bytes_.data() + kLiveMeasureOffset, kMeasures, sizeof kMeasures);
}

bool RecordedLive::CopyLiveBytes(size_t offset, size_t count, void* destination) const {
  // Written as a subtraction so offset + count cannot overflow; offset equal to the size with
  // count 0 succeeds.
  if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
  std::memcpy(destination, bytes_.data() + offset, count);
  return true;
}

} // namespace qel
