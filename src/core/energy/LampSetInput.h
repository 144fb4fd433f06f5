#pragma once
// The lamp set given outside the lamp-set page (qelctl): lamps typed as
// "TYPE:POWER:COUNT" or a file of lamp lines as the page shows them
// ("Lampe à vapeur de sodium à haute pression : 100 W (x51)"). Unlike the
// page, which silently skips what it cannot place, every lamp must name a
// type of the catalogue and one of its rated powers.
#include <string>
#include <vector>

#include "energy/LampTable.h"

namespace qel {

// Lamps of one line, either way: the installed power in W (a 32-bit sum
// over the lines) cannot overflow with realistic lines.
inline constexpr int kMaxLampCount = 99999;

struct LampChoice {
  int type = 0;       // index in the catalogue
  int ratedPower = 0; // W
  int count = 0;
};

// "TYPE:POWER:COUNT": TYPE the type's number from 0 or its exact name,
// POWER in W ("100" or "100 W"), COUNT a whole number. False with a French
// message when it does not fit the catalogue.
bool ParseLampSpec(const std::string& spec, const LampTable& table, LampChoice& out,
                   std::string* errorUtf8);

// One lamp line per line of the file (UTF-8 or Windows-1252); blank lines
// and lines starting with '#' are skipped.
bool ReadLampSetFile(const std::string& path, const LampTable& table, std::vector<LampChoice>& out,
                     std::string* errorUtf8);

} // namespace qel
