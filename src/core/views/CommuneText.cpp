/*
 * Folds Windows-1252 names into the form searches compare, and capitalises them for display. A
 * table built at compile time gives the replacement text of listed bytes; the others pass
 * unchanged, except A to Z, which fold to lower case.
 */
#include "views/CommuneText.h"

#include <array>
#include <cstdint>

namespace qel {
namespace {

// Folded text of every byte (nullptr: the byte itself).
struct FoldTable {
  // nullptr marks a byte with no entry.
  std::array<const char*, 256> text{};
  constexpr FoldTable() {
    auto set = [this](std::string_view bytes, const char* folded) {
      for (char c : bytes)
        text[static_cast<uint8_t>(c)] = folded;
    };
    // Windows-1252 bytes, written as escapes: the source is UTF-8.
    set("\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5", "a");
    set("\xC7\xE7", "c");
    set("\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", "e");
    set("\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", "i");
    set("\xD0\xF0", "d");
    set("\xD1\xF1", "n");
    set("\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8", "o");
    set("\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", "u");
    set("\xDD\xFD\xFF\x9F", "y");
    set("\x8A\x9A", "s");
    set("\x8E\x9E", "z");
    set("\xC6\xE6", "ae");
    set("\x8C\x9C", "oe");
    set("\xDE\xFE", "th");
    set("\xDF", "ss");
    set("\x91\x92", "'");
  }
};

constexpr FoldTable kFold;

} // namespace

// A replacement can be two characters, so the result may be longer than the input: a byte folding
// to "ss" adds one.
std::string FoldCommuneName(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 'A' && b <= 'Z')
      out.push_back(static_cast<char>(b + 0x20));
    else if (const char* folded = kFold.text[b])
      out += folded;
    else
      out.push_back(c);
  }
  return out;
}

std::string UpperCaseCp1252(std::string_view cp1252) {
  std::string out(cp1252);
  for (char& c : out) {
    const auto b = static_cast<uint8_t>(c);
    // Bytes 0xE0 to 0xFE other than 0xF7 move down 0x20; bytes not named here stay as they are.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
      c = static_cast<char>(b - 0x20);
    else if (b == 0x9A || b == 0x9C || b == 0x9E) // š œ ž
      c = static_cast<char>(b - 0x10);
    else if (b == 0xFF) // ÿ
      c = static_cast<char>(0x9F);
  }
  return out;
}

} // namespace qel
