/*
 * Builds, once, the list of every 2- and 4-byte numeric word of the configuration record image,
 * then reverses the bytes of each listed word in place. BuildMap appends the entries block by
 * block: single words, one repeated block per device cycle, device period, special program,
 * contactor period and contactor program, and a final run. ConfigWordMap keeps that list in a
 * function-local static that is built on first use, and SwapConfigImage walks it.
 */
#include "config/SwapConfigImage.h"

#include <utility>

#include "config/ConfigRecord.h"

namespace qel {
namespace {

std::vector<ImageWord> BuildMap() {
  std::vector<ImageWord> m;
  // words16 adds `count` consecutive 2-byte words from `base`: words16(600, 9) covers offsets 600,
  // 602, …, 616.
  auto words16 = [&m](int base, int count) {
    for (int i = 0; i < count; ++i)
      m.push_back({static_cast<uint16_t>(base + 2 * i), 2});
  };
  auto word32 = [&m](int at) { m.push_back({static_cast<uint16_t>(at), 4}); };

  words16(40, 1);
  words16(600, 9);
  words16(620, 3);
  words16(650, 1);
  words16(656, 1);
  words16(658, 1);
  words16(660, 1);
  words16(666, 31);
  for (int k = 0; k < kDeviceCycleCount; ++k) {
    // Cycle blocks are 142 bytes apart, so cycle 1 starts at 870 and its first 32-bit word sits at
    // 892.
    const int b = 728 + 142 * k;
    words16(b, 1);
    word32(b + 22);
    words16(b + 26, 12);
    words16(b + 50, 14);
    word32(b + 98);
    words16(b + 102, 4);
    word32(b + 130);
    words16(b + 134, 4);
  }
  for (int i = 0; i < kDevicePeriodCount; ++i) {
    const int b = 1296 + 12 * i;
    words16(b, 1);
    word32(b + 2);
    word32(b + 6);
    words16(b + 10, 1);
  }
  for (int n = 0; n < kSpecialProgramCount; ++n) {
    const int b = 2496 + 32 * n;
    word32(b + 20);
    words16(b + 24, 4);
  }
  for (int i = 0; i < kContactorPeriodCount; ++i) {
    const int b = 2752 + 16 * i;
    words16(b, 1);
    word32(b + 2);
    word32(b + 6);
    word32(b + 10);
    words16(b + 14, 1);
  }
  for (int n = 0; n < kContactorProgramCount; ++n) {
    const int b = 4352 + 32 * n;
    word32(b + 20);
    words16(b + 24, 4);
  }
  words16(4608, 9);
  return m;
}

} // namespace

const std::vector<ImageWord>& ConfigWordMap() {
  static const std::vector<ImageWord> map = BuildMap();
  return map;
}

void SwapConfigImage(uint8_t* image) {
  for (const ImageWord& w : ConfigWordMap()) {
    uint8_t* p = image + w.offset;
    // A 2-byte word swaps its two bytes, and a 4-byte word reverses all four.
    if (w.width == 2) {
      std::swap(p[0], p[1]);
    } else {
      std::swap(p[0], p[3]);
      std::swap(p[1], p[2]);
    }
  }
}

} // namespace qel
