/*
 * Reads the lamp catalogue text into a LampTable, block by block: a name line, a step-count line,
 * that many "rated consumed" lines, then one line that closes the block. A local line reader
 * strips a trailing CR and counts lines, so error messages can name the line reached. The file is
 * read twice: once whole to choose between UTF-8 and Windows-1252 for the names, then line by line
 * for the blocks.
 */
#include "energy/LampTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {
namespace {

class LineReader {
public:
  explicit LineReader(const std::string& path) : in_(path, std::ios::binary) {}
  bool IsOpen() const { return in_.is_open(); }
  bool Next(std::string& line) {
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++number_;
    return true;
  }
  int Number() const { return number_; }

private:
  std::ifstream in_;
  int number_ = 0;
};

bool IsBlank(const std::string& s) {
  return s.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

bool ReadLampTypes(const std::string& path, LampTable& table, std::string* errorUtf8) {
  // The table is emptied first, so a failure leaves only the types read before it.
  table = LampTable{};
  LineReader in(path);
  if (!in.IsOpen()) {
    if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kLampTypesUnreadable), path.c_str());
    return false;
  }
  const auto malformed = [&] {
    if (errorUtf8)
      *errorUtf8 = StrPrintf(LoadString(res::kLampTypesMalformed), path.c_str(), in.Number());
    return false;
  };
  // A file saved by a Linux editor is UTF-8; the historical one Windows-1252.
  bool utf8 = true;
  {
    std::ifstream whole(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << whole.rdbuf();
    utf8 = IsValidUtf8(bytes.str());
  }
  std::string line;
  while (in.Next(line)) {
    if (IsBlank(line)) continue; // blank lines between or after the blocks
    const std::string name = utf8 ? line : Cp1252ToUtf8(line);
    std::string countLine;
    int steps = 0;
    if (!in.Next(countLine) || std::sscanf(countLine.c_str(), "%d", &steps) != 1 || steps < 0)
      return malformed();
    const int type = static_cast<int>(table.types.size());
    // Types past kLampTypeCount are still read, which keeps the following lines in step, but they
    // are not stored.
    const bool kept = type < kLampTypeCount;
    if (kept) table.types.push_back({name, std::min(steps, kLampStepCount)});
    // s runs up to steps inclusive; the extra pass reads the block's closing line. End of file at
    // that point ends the whole catalogue with success: with steps 2, a file that stops right
    // after the two power lines returns true.
    for (int s = 0; s <= steps; ++s) { // the steps and one unused line
      std::string stepLine;
      int rated = 0, consumed = 0;
      if (!in.Next(stepLine)) return s == steps ? true : malformed();
      if (s == steps) break;
      if (std::sscanf(stepLine.c_str(), "%d %d", &rated, &consumed) != 2) return malformed();
      // Steps past kLampStepCount are parsed but dropped; stepCount was capped to match.
      if (kept && s < kLampStepCount) {
        table.At(type, s).ratedPower = rated;
        table.At(type, s).consumedPower = consumed;
      }
    }
  }
  return true;
}

} // namespace qel
