/*
 * Converts text between Windows-1252 bytes and UTF-8. Cp1252ToUtf8 maps each byte to a code point,
 * using kHigh for 0x80..0x9F, and encodes it. The other direction decodes one UTF-8 sequence at a
 * time and maps each code point back to a byte. The UserText functions first test whether the
 * input is valid UTF-8 and choose the conversion from that.
 */
#include "text/Cp1252.h"

#include <array>
#include <cstdint>

namespace qel {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  // One to four bytes by size: 0xE9 gives 0xC3 0xA9, since 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29.
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Returns the byte for `cp`, or -1 when Windows-1252 has none.
int ByteFor(char32_t cp) {
  // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point; otherwise the index of the
  // match in kHigh gives the byte.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// Decodes one UTF-8 sequence at `s[i]`; advances `i`. Returns -1 on a
// malformed sequence (one byte is then consumed).
long DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<uint8_t>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  // The lead byte's high bits give the number of continuation bytes, and its low bits start the
  // code point.
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return -1;
  }
  // A sequence cut short by the end of the text is malformed.
  if (i + extra >= s.size()) {
    ++i;
    return -1;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<uint8_t>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    // Each continuation byte adds six bits.
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return static_cast<long>(cp);
}

} // namespace

std::string Cp1252ToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  for (char c : ansi) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 0x80 && b < 0xA0)
      AppendUtf8(out, kHigh[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const long cp = DecodeUtf8(utf8, i);
    // Malformed input and code points without a byte both become '?'; since a malformed sequence
    // consumes one byte, each byte it is read as can give its own '?'.
    const int b = cp < 0 ? -1 : ByteFor(static_cast<char32_t>(cp));
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

bool FitsCp1252(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const long cp = DecodeUtf8(utf8, i);
    if (cp < 0 || ByteFor(static_cast<char32_t>(cp)) < 0) return false;
  }
  return true;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size())
    if (DecodeUtf8(text, i) < 0) return false;
  return true;
}

std::string UserTextToCp1252(std::string_view bytes) {
  // Valid UTF-8 is converted; anything else is returned as is, taken to be Windows-1252 already.
  // Plain ASCII is unchanged either way.
  return IsValidUtf8(bytes) ? Utf8ToCp1252(bytes) : std::string(bytes);
}

std::string UserTextToUtf8(std::string_view bytes) {
  // Valid UTF-8 is returned as is; anything else is read as Windows-1252 and converted.
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

} // namespace qel
