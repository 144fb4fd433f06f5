#pragma once
// The modems the driver knows how to dial: a small INI file (one section
// per modem, named after it) since Linux keeps no list of modems.
//   [Nom du modem]
//   init=ATZ|ATE0V1     commands sent before dialling, separated by '|'
//   dial=ATDT           dial command, the number is appended (default ATD)
#include <string>
#include <vector>

namespace qel::driver {

struct ModemEntry {
  std::string name;
  std::vector<std::string> init;
  std::string dial = "ATD";
};

// Reads `path`. A missing or unreadable file gives false and no entries;
// sections whose names could not travel in the comma-separated list
// (commas, control characters) are skipped.
bool LoadModemList(const std::string& path, std::vector<ModemEntry>& out);

// The entry called `name`, or a plain Hayes entry when there is none.
ModemEntry FindModem(const std::vector<ModemEntry>& list, const std::string& name);

// Writes the names, separated by ',', NUL-terminated, into `buffer` of
// `size` bytes (names that do not fit whole are left out). Returns the
// number of names written.
int FormatModemList(const std::vector<ModemEntry>& list, char* buffer, size_t size);

} // namespace qel::driver
