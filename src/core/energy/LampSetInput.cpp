/*
 * Parses lamp choices, typed as one spec or listed in a file, and checks each one against the
 * catalogue. Both paths find the type by its name, and a spec may also give its index. Place then
 * accepts the power only if one of the type's steps is rated at it. The first failure ends the
 * parse with a French message and leaves the output untouched.
 */
#include "energy/LampSetInput.h"

#include <cstdio>
#include <fstream>

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"
#include "text/Numbers.h"

namespace qel {
namespace {

std::string Trim(const std::string& s) {
  // Spaces, tabs and carriage returns are stripped at both ends; a blank text gives an empty
  // string.
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The sequence length comes from the lead byte: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx
    // three and 11110xxx four. Any other lead byte, a truncated sequence or a continuation byte
    // not of the form 10xxxxxx fails.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

int FindType(const LampTable& table, const std::string& name) {
  for (size_t t = 0; t < table.types.size(); ++t)
    if (table.types[t].name == name) return static_cast<int>(t);
  return -1;
}

// The type and its power checked against the catalogue.
bool Place(const LampTable& table, int type, int power, int count, LampChoice& out,
           std::string* errorUtf8) {
  const LampType& t = table.types[static_cast<size_t>(type)];
  std::string powers;
  for (int s = 0; s < t.stepCount; ++s) {
    if (table.At(type, s).ratedPower == power) {
      out = {type, power, count};
      return true;
    }
    // The type's rated powers are gathered for the message, such as "50 W, 80 W, 125 W".
    powers += StrPrintf(s == 0 ? "%d W" : ", %d W", table.At(type, s).ratedPower);
  }
  if (errorUtf8)
    *errorUtf8 =
        StrPrintf(LoadString(res::kLampUnknownPower), t.name.c_str(), power, powers.c_str());
  return false;
}

} // namespace

bool ParseLampSpec(const std::string& spec, const LampTable& table, LampChoice& out,
                   std::string* errorUtf8) {
  const auto bad = [&] {
    if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kLampBadSpec), spec.c_str());
    return false;
  };
  // The spec is type:power:count, split at its last two colons, so a type name may itself contain
  // colons.
  const size_t countColon = spec.rfind(':');
  // A colon at position 0 would make countColon - 1 wrap around as an unsigned size.
  if (countColon == std::string::npos || countColon == 0) return bad();
  const size_t powerColon = spec.rfind(':', countColon - 1);
  if (powerColon == std::string::npos) return bad();
  const std::string typeText = Trim(spec.substr(0, powerColon));
  std::string powerText = Trim(spec.substr(powerColon + 1, countColon - powerColon - 1));
  // One trailing W or w after the power is dropped, so "2:100W:51" reads a power of 100.
  if (!powerText.empty() && (powerText.back() == 'W' || powerText.back() == 'w'))
    powerText.pop_back();
  const auto power = ParseLong(powerText);
  const auto count = ParseLong(spec.substr(countColon + 1));
  // The power must lie in 0-1000000 and the count within plus or minus kMaxLampCount, so negative
  // counts pass.
  if (typeText.empty() || !power || !count || *power < 0 || *power > 1000000 ||
      *count < -kMaxLampCount || *count > kMaxLampCount)
    return bad();
  int type = FindType(table, typeText);
  if (type < 0) {
    // A text that matches no name may give the type by index: "2" means the third type when the
    // catalogue has at least three.
    const auto number = ParseLong(typeText);
    if (number && *number >= 0 && *number < static_cast<long>(table.types.size()))
      type = static_cast<int>(*number);
  }
  if (type < 0) {
    if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kLampUnknownType), typeText.c_str());
    return false;
  }
  return Place(table, type, static_cast<int>(*power), static_cast<int>(*count), out, errorUtf8);
}

bool ReadLampSetFile(const std::string& path, const LampTable& table, std::vector<LampChoice>& out,
                     std::string* errorUtf8) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kLampFileUnreadable), path.c_str());
    return false;
  }
  std::vector<LampChoice> read;
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Lines that are not valid UTF-8 are taken as CP1252 and converted before trimming.
    const std::string line = Trim(IsUtf8(raw) ? raw : Cp1252ToUtf8(raw));
    // Blank lines and lines starting with # are skipped but still counted, so the error line
    // numbers match the file.
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    int power = 0, count = 0;
    char tail = 0;
    // The %c must read a closing parenthesis after the count: "(x51)" passes, while "(x51" gives
    // only two fields. Text after the parenthesis is ignored.
    if (colon == std::string::npos ||
        std::sscanf(line.c_str() + colon + 1, " %d W (x%d %c", &power, &count, &tail) != 3 ||
        tail != ')' || count < -kMaxLampCount || count > kMaxLampCount) {
      if (errorUtf8)
        *errorUtf8 =
            StrPrintf(LoadString(res::kLampFileBadLine), path.c_str(), number, line.c_str());
      return false;
    }
    const std::string name = Trim(line.substr(0, colon));
    const int type = FindType(table, name);
    if (type < 0) {
      if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kLampUnknownType), name.c_str());
      return false;
    }
    LampChoice c;
    if (!Place(table, type, power, count, c, errorUtf8)) return false;
    read.push_back(c);
  }
  out = std::move(read);
  return true;
}

} // namespace qel
