/*
 * Reads the modem INI file into a list of entries, one entry per usable section. Only init and
 * dial keys inside such a section are kept. The whole file is converted to Windows-1252 before
 * parsing. FindModem falls back to a plain Hayes entry for unknown names. FormatModemList packs
 * the names, comma-separated, into a fixed caller buffer.
 */
#include "driver/ModemList.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "text/Cp1252.h"

namespace qel::driver {
namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool NameUsable(const std::string& name) {
  // Names of 1 to 199 bytes are accepted. Commas are refused because FormatModemList uses them to
  // separate names.
  if (name.empty() || name.size() > 199) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == ',') return false;
  }
  return true;
}

std::vector<std::string> SplitCommands(const std::string& s) {
  std::vector<std::string> out;
  size_t pos = 0;
  // The loop runs while pos <= size, so a trailing '|' yields one empty piece, which is then
  // dropped. For example, "ATZ| |ATE0V1|" gives {"ATZ", "ATE0V1"}.
  while (pos <= s.size()) {
    const size_t bar = s.find('|', pos);
    const std::string cmd =
        Trim(s.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos));
    if (!cmd.empty()) out.push_back(cmd);
    if (bar == std::string::npos) break;
    pos = bar + 1;
  }
  return out;
}

} // namespace

bool LoadModemList(const std::string& path, std::vector<ModemEntry>& out) {
  // The list is cleared first, so a failed read leaves no entries.
  out.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) return false;
  // Names are Windows-1252 inside the program, whatever the file's encoding.
  std::istringstream in(UserTextToCp1252(bytes.str()));
  std::string line;
  ModemEntry* current = nullptr;
  bool skipping = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // "[]" gives an empty name, which is skipped like any unusable one.
    if (line.front() == '[' && line.back() == ']') {
      const std::string name = Trim(line.substr(1, line.size() - 2));
      // Keys in a skipped section are ignored rather than attached to the previous modem.
      skipping = !NameUsable(name);
      current = nullptr;
      if (!skipping) {
        out.push_back(ModemEntry{name, {}, "ATD"});
        // The pointer is taken again after every push_back, so a reallocation of out never leaves
        // it dangling.
        current = &out.back();
      }
      continue;
    }
    const size_t eq = line.find('=');
    // Keys before the first section and lines without '=' are ignored.
    if (skipping || current == nullptr || eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    // A repeated init key replaces the earlier commands, and an empty dial value keeps the default
    // "ATD".
    if (key == "init")
      current->init = SplitCommands(value);
    else if (key == "dial" && !value.empty())
      current->dial = value;
  }
  return true;
}

ModemEntry FindModem(const std::vector<ModemEntry>& list, const std::string& name) {
  for (const auto& m : list) {
    if (m.name == name) return m;
  }
  return ModemEntry{name, {"ATZ", "ATE0V1"}, "ATD"};
}

int FormatModemList(const std::vector<ModemEntry>& list, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  std::string text;
  int count = 0;
  for (const auto& m : list) {
    const size_t extra = m.name.size() + (text.empty() ? 0 : 1);
    // The extra byte is for the NUL. The loop stops at the first name that does not fit, so any
    // later names are left out even when they are shorter. For example, with size 10 and names
    // "AB", "CDEFG" and "H", the buffer gets "AB,CDEFG" and the call returns 2.
    if (text.size() + extra + 1 > size) break;
    if (!text.empty()) text += ',';
    text += m.name;
    ++count;
  }
  // An empty list writes just the NUL and returns 0.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return count;
}

} // namespace qel::driver
