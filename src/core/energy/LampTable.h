#pragma once
// The lamp catalogue of the consumption calculation ("typeslampeSimu.txt"):
// up to 20 lamp types of up to 20 power steps each, with the number of such
// lamps installed, and the replacement rates the lamp set yields.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

inline constexpr int kLampTypeCount = 20;
inline constexpr int kLampStepCount = 20;
inline constexpr int kLampEntryCount = kLampTypeCount * kLampStepCount;
inline constexpr const char* kLampTypesFile = "typeslampeSimu.txt";

struct LampEntry {
  int32_t ratedPower = 0;    // W, as sold
  int32_t consumedPower = 0; // W drawn with the gear
  int32_t count = 0;         // lamps installed
};

struct LampType {
  std::string name; // UTF-8
  int stepCount = 0;
};

struct LampTable {
  std::array<LampEntry, kLampEntryCount> entries{};
  std::vector<LampType> types;
  LampEntry& At(int type, int step) {
    return entries[static_cast<size_t>(type * kLampStepCount + step)];
  }
  const LampEntry& At(int type, int step) const {
    return entries[static_cast<size_t>(type * kLampStepCount + step)];
  }
};

// Per day, single precision as the calculation uses them.
struct ReplacementRates {
  float savingPerCount = 0;
  float replacementPerCount = 0;
  float savingPerValue = 0;
  float replacementPerValue = 0;
};

// Reads the catalogue (Windows-1252) into an emptied `table`: blocks of a
// name line, a step count, that many "rated consumed" lines and one unused
// line. Types and steps beyond the table are read and dropped. On a missing
// or malformed file returns false with a French message, keeping the types
// read so far.
bool ReadLampTypes(const std::string& path, LampTable& table, std::string* errorUtf8);

} // namespace qel
