/*
 * Reads and writes the 17-line lamp price file and maps its lines onto the lamp table.
 * ReadPriceLines does the parsing both for ReadLampPrices, which spreads the prices over the
 * table's entries, and for the dialog's Open. The dialog's Ok checks every text before
 * WriteLampPrices overwrites the file, so one bad text changes nothing.
 */
#include "energy/LampPrices.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "resources/Strings.h"
#include "text/Format.h"
#include "text/Numbers.h"

namespace qel {
namespace {

// "power price", the price read under the locale; a price written with the
// other decimal separator is read the same.
bool ParsePriceLine(std::string line, float& price) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const char* p = line.c_str();
  char* end = nullptr;
  errno = 0;
  // The power is only checked to be a number within long range; its value is not kept.
  std::strtol(p, &end, 10);
  if (end == p || errno == ERANGE) return false;
  std::string rest(end);
  const char point = LocaleDecimalPoint();
  // Both separators become the locale's, so under a comma locale " 12.50" reads as 12.5. strtod
  // skips the leading blanks and stops at any trailing text.
  for (char& c : rest)
    if (c == '.' || c == ',') c = point;
  const char* q = rest.c_str();
  char* qend = nullptr;
  const double v = std::strtod(q, &qend);
  if (qend == q) return false;
  price = static_cast<float>(v);
  return true;
}

} // namespace

int PriceLineEntry(int line) {
  if (line < 5) return 0 * kLampStepCount + line;
  if (line < 10) return 1 * kLampStepCount + (line - 5);
  return 2 * kLampStepCount + (line - 10);
}

bool ReadPriceLines(const std::string& path, PriceLines& out, std::string* errorUtf8) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kLampPricesUnreadable), path.c_str());
    return false;
  }
  // Parsing into a local array leaves `out` untouched unless all 17 lines read. A short file fails
  // at its first missing line, which is reported 1-based.
  PriceLines read{};
  std::string line;
  for (int i = 0; i < kPriceLineCount; ++i) {
    if (!std::getline(in, line) || !ParsePriceLine(line, read[static_cast<size_t>(i)])) {
      if (errorUtf8)
        *errorUtf8 = StrPrintf(LoadString(res::kLampPricesMalformed), path.c_str(), i + 1);
      return false;
    }
  }
  out = read;
  return true;
}

bool ReadLampPrices(const std::string& path, LampPrices& out, std::string* errorUtf8) {
  PriceLines lines{};
  if (!ReadPriceLines(path, lines, errorUtf8)) return false;
  // Entries that no price line maps to stay 0.
  out.fill(0.0f);
  for (int i = 0; i < kPriceLineCount; ++i)
    out[static_cast<size_t>(PriceLineEntry(i))] = lines[static_cast<size_t>(i)];
  return true;
}

bool WriteLampPrices(const std::string& path, const PriceLines& prices, std::string* errorUtf8) {
  std::string text;
  for (int i = 0; i < kPriceLineCount; ++i)
    text += StrPrintf("%d %.2f\n", kPriceLinePowers[i],
                      static_cast<double>(prices[static_cast<size_t>(i)]));
  // Opening fails when the file is missing. A longer old file keeps its bytes after the 17 new
  // lines, and ReadPriceLines ignores them.
  std::FILE* f = std::fopen(path.c_str(), "r+b"); // must exist; not truncated
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // A failing close, which can hold back buffered data, also counts as a failed write.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok && errorUtf8)
    *errorUtf8 = StrPrintf(LoadString(res::kLampPricesWriteFailed), path.c_str());
  return ok;
}

bool LampPriceDialog::Open(const std::string& path, std::string* errorUtf8) {
  PriceLines lines{};
  if (!ReadPriceLines(path, lines, errorUtf8)) return false;
  for (int i = 0; i < kPriceLineCount; ++i)
    texts[static_cast<size_t>(i)] =
        StrPrintf("%.2f", static_cast<double>(lines[static_cast<size_t>(i)]));
  return true;
}

bool LampPriceDialog::Ok(const std::string& path, std::string* errorUtf8, int* badLine) const {
  // A price that is not a number would be written 0 over a good one: the
  // file is left alone and the first such text is named.
  PriceLines lines{};
  const char point = LocaleDecimalPoint();
  for (int i = 0; i < kPriceLineCount; ++i) {
    std::string text = texts[static_cast<size_t>(i)];
    for (char& c : text)
      if (c == '.' || c == ',') c = point;
    const std::optional<double> price = ParseLocaleDouble(text);
    // The accepted range is 0 to 1e9 inclusive. The first text outside it, or not a number, stops
    // the save before anything is written.
    if (!price || *price < 0 || *price > 1e9) {
      if (errorUtf8)
        *errorUtf8 = StrPrintf(LoadString(res::kPriceNotANumber), kPriceLinePowers[i],
                               texts[static_cast<size_t>(i)].c_str());
      if (badLine) *badLine = i;
      return false;
    }
    lines[static_cast<size_t>(i)] = static_cast<float>(*price);
  }
  if (badLine) *badLine = -1;
  return WriteLampPrices(path, lines, errorUtf8);
}

} // namespace qel
