/*
 * Finds the serial devices under a device root, parses what a user names as a serial line, and
 * builds the message for a device that will not open. Entries lists the names in one folder that
 * start with a prefix, sorted by NaturalLess. ListSerialDevices chains the by-id links, then each
 * tty group.
 */
#include "platform/SerialDevices.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "resources/Strings.h"
#include "text/Format.h"

namespace qel {
namespace fs = std::filesystem;

namespace {

// ttyUSB2 < ttyUSB10: compare the trailing number as a number.
bool NaturalLess(const std::string& a, const std::string& b) {
  // Splits a name into its head and its trailing number: "ttyUSB10" gives ("ttyUSB", 10). No
  // digits, or more than nine, give -1, which also keeps stol within a long.
  auto split = [](const std::string& s) {
    size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    const std::string digits = s.substr(i);
    return std::make_pair(s.substr(0, i),
                          digits.empty() || digits.size() > 9 ? -1L : std::stol(digits));
  };
  const auto sa = split(a), sb = split(b);
  if (sa != sb) return sa < sb;
  // Equal pairs can still come from different names: "ttyS02" and "ttyS2" both give ("ttyS", 2),
  // so plain comparison then decides.
  return a < b;
}

std::vector<std::string> Entries(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing or unreadable folder ends the loop with an empty list rather than an error.
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The name must be longer than the prefix, so "ttyS" alone is skipped; the empty prefix used
    // for by-id takes every entry.
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) out.push_back(name);
  }
  std::sort(out.begin(), out.end(), NaturalLess);
  return out;
}

} // namespace

std::vector<std::string> ListSerialDevices(const std::string& devRoot) {
  const fs::path root(devRoot);
  std::vector<std::string> out;
  for (const auto& name : Entries(root / "serial" / "by-id", ""))
    out.push_back((root / "serial" / "by-id" / name).string());
  for (const char* prefix : {"ttyUSB", "ttyACM", "ttyS"})
    for (const auto& name : Entries(root, prefix)) out.push_back((root / name).string());
  return out;
}

std::optional<SerialTarget> ParseSerialTarget(const std::string& text) {
  SerialTarget t;
  if (text.size() > 3 && (text[0] == 'C' || text[0] == 'c') && (text[1] == 'O' || text[1] == 'o') &&
      (text[2] == 'M' || text[2] == 'm')) {
    const std::string digits = text.substr(3);
    // At most three digits keeps stoi in range; the digits are never empty, since the text is
    // longer than 3. "COM0" fails the range check below.
    if (digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    t.com = std::stoi(digits);
    if (t.com < 1 || t.com > 255) return std::nullopt;
    return t;
  }
  // Only absolute paths without an embedded NUL are taken.
  if (!text.empty() && text[0] == '/' && text.find('\0') == std::string::npos) {
    t.device = text;
    return t;
  }
  return std::nullopt;
}

std::string SerialOpenErrorText(const std::string& device, const char* step, int err) {
  if (err == EACCES || err == EPERM) {
    const passwd* pw = getpwuid(geteuid());
    // The user name appears twice in the permission message; when the lookup fails, a generic
    // French phrase is used instead.
    const std::string user = pw && pw->pw_name ? pw->pw_name : "votre utilisateur";
    return StrPrintf(LoadString(res::kSerialDevicePermission), device.c_str(), user.c_str(),
                     user.c_str());
  }
  return StrPrintf(LoadString(res::kDrvSerialOpen), device.c_str(), step, std::strerror(err));
}

} // namespace qel
