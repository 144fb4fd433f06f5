#pragma once
// The municipality list ships as sys_data.er1 with its first 1024 bytes
// shifted by +25 (mod 256); the location page searches a plain copy,
// sys_data_tempoerror.err, written at start-up and deleted at exit.
#include <cstdint>
#include <string>

namespace qel {

inline constexpr const char* kCommunesSourceName = "sys_data.er1";
inline constexpr const char* kCommunesCopyName = "sys_data_tempoerror.err";
inline constexpr size_t kCommunesShiftedBytes = 1024;
inline constexpr uint8_t kCommunesShift = 25;

enum class CommunesCopy { Copied, SourceMissing, Failed };

// Writes the plain copy of `source` to `target`. A missing source is not an
// error of the program (the municipality data is an optional installation
// file): SourceMissing, and no stale copy is left at `target`. Failed comes
// with a French message.
CommunesCopy CopyCommunesFile(const std::string& source, const std::string& target,
                              std::string* errorUtf8);

// The stored form of plain municipality bytes (the inverse of the copy).
std::string EncodeCommunesBytes(std::string plain);

} // namespace qel
