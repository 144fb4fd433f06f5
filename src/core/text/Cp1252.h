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

// True when `text` is well-formed UTF-8 (plain ASCII is).
bool IsValidUtf8(std::string_view text);

// Text files a user may edit by hand (the modem list, the lamp tables) come
// in either encoding: a file that is valid UTF-8 is read as UTF-8 (what a
// Linux editor writes), any other as Windows-1252 (the files' historical
// encoding). These give the text in the encoding the program wants.
std::string UserTextToCp1252(std::string_view bytes);
std::string UserTextToUtf8(std::string_view bytes);

} // namespace qel
