#pragma once
// "PrixLampe.txt": the price of one lamp for the 17 power steps of the first
// three lamp types, one "power price" line each (the power is not read).
#include <array>
#include <string>

#include "energy/LampTable.h"

namespace qel {

inline constexpr int kPriceLineCount = 17;
inline constexpr const char* kLampPricesFile = "PrixLampe.txt";
// Power written on each line, and the lamp-table entry (type * 20 + step)
// its price fills.
inline constexpr int kPriceLinePowers[kPriceLineCount] = {
    50, 80, 125, 250, 400, 35, 55, 90, 135, 180, 50, 70, 100, 150, 250, 400, 1000};
int PriceLineEntry(int line);

using PriceLines = std::array<float, kPriceLineCount>;
using LampPrices = std::array<float, kLampEntryCount>;

// Reads the 17 lines (anything after them is ignored). Prices follow the
// locale's decimal separator; the other of comma and point is accepted too.
// On failure returns false with a French message.
bool ReadPriceLines(const std::string& path, PriceLines& out, std::string* errorUtf8);
// The 400-entry price table: the 17 prices in their entries, 0 elsewhere.
bool ReadLampPrices(const std::string& path, LampPrices& out, std::string* errorUtf8);
// Writes the 17 lines "power %.2f\n" over the start of the existing file,
// which is neither created nor truncated.
bool WriteLampPrices(const std::string& path, const PriceLines& prices, std::string* errorUtf8);

// The price dialog: 17 texts "%.2f", read from and written back to the file.
class LampPriceDialog {
public:
  bool Open(const std::string& path, std::string* errorUtf8);
  // Writes the texts back; a text that is not a positive number (either
  // decimal separator) writes nothing and names itself (`badLine`, 0-16,
  // -1 when the texts were good).
  bool Ok(const std::string& path, std::string* errorUtf8, int* badLine = nullptr) const;
  std::array<std::string, kPriceLineCount> texts;
};

} // namespace qel
