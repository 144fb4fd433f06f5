#pragma once
// Byte order of the record's numeric words: little-endian in memory,
// big-endian in the configuration files and in the cabinet's registers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qel {

// One numeric word of the record image.
struct ImageWord {
  uint16_t offset;
  uint8_t width; // 2 or 4
};

// Every numeric word of the 4904-byte image, in ascending offset order.
// Texts, byte fields and reserved bytes are not in it and never swapped.
const std::vector<ImageWord>& ConfigWordMap();

// Swaps, in place, exactly the words of the map. Its own inverse: the same
// call turns memory order into file/wire order and back.
void SwapConfigImage(uint8_t* image);

} // namespace qel
