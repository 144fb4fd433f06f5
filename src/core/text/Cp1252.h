#pragma once
// Record texts, account names and exported files are Windows-1252 bytes;
// the rest of the program (terminal, Qt) speaks UTF-8. Convert at the edge.
#include <string>
#include <string_view>

namespace qel {

// Every byte maps to a character; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same value so that the round trip keeps them.
std::string Cp1252ToUtf8(std::string_view ansi);

// Characters outside Windows-1252 become '?'; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8);

// True when every character of `utf8` has a Windows-1252 byte.
bool FitsCp1252(std::string_view utf8);

} // namespace qel
