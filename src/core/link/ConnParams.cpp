/*
 * Builds, loads and saves the connection parameters. Defaults come from fixed values plus the IP
 * address and phone number held in the settings. Loading reads the serial block, the four IP bytes
 * and the modem block, in that order, from a binary file, and falls back to the defaults on any
 * short read. Saving hands the bytes to ReplaceFile in one piece.
 */
#include "link/ConnParams.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/FileReplace.h"
#include "platform/Settings.h"

namespace qel {
namespace {

constexpr const char* kDefaultIp = "192.168.1.100";

void DefaultIp(uint8_t ip[4]) {
  in_addr a{};
  std::string text = AppSettings().Get("Ligne/AdresseIP", kDefaultIp);
  // An unparsable address in the settings falls back to the default address.
  if (inet_pton(AF_INET, text.c_str(), &a) != 1) inet_pton(AF_INET, kDefaultIp, &a);
  std::memcpy(ip, &a.s_addr, 4); // network order: a.b.c.d in order
}

} // namespace

void SetFieldText(char* field, size_t size, const std::string& text) {
  // Copies at most size - 1 bytes and zero-fills the rest, so the field always ends in NUL; size
  // must be at least 1.
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}

bool IsValidPhoneNumber(const std::string& number) {
  if (number.empty() || number.size() > kPhoneMaxChars) return false;
  // Allowed are digits, '*', '#', '+' and P, T, W in either case; strchr also matches the
  // terminator, hence the explicit '\0' check.
  for (char c : number)
    if (!std::strchr("0123456789*#+PTWptw", c) || c == '\0') return false;
  return true;
}

std::string NormalisePhoneNumber(const std::string& number) {
  // An invalid number, an empty one included, becomes the empty string.
  if (!IsValidPhoneNumber(number)) return "";
  std::string out = number;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void SetDefaultConnParams(ConnParams& p) {
  // Zeroing first leaves every field not set below at 0.
  std::memset(&p, 0, sizeof p);
  p.serial = SerialBlock{1, 1, 1, 19200, 'E', 8, 1, 2000, 20};
  DefaultIp(p.ip);
  ModemBlock& m = p.modem;
  m.channel = 1;
  m.slave = 1;
  m.com = 1;
  m.baud = 19200;
  m.parity = 'E';
  m.dataBits = 8;
  m.stopBits = 1;
  m.driverParam1 = 1000;
  m.driverParam2 = 0;
  SetFieldText(m.phone, sizeof m.phone,
               NormalisePhoneNumber(AppSettings().Get("Ligne/Telephone", "")));
  m.flowControl = 1;
  m.reserved = 1;
  SetFieldText(m.label, sizeof m.label, "modem1");
}

bool LoadConnParams(const std::string& path, ConnParams& p) {
  ConnParams loaded;
  bool ok = false;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    ok = std::fread(&loaded.serial, 1, sizeof loaded.serial, f) == sizeof loaded.serial &&
         std::fread(loaded.ip, 1, sizeof loaded.ip, f) == sizeof loaded.ip &&
         std::fread(&loaded.modem, 1, sizeof loaded.modem, f) == sizeof loaded.modem &&
         loaded.serial.com != 0;
    std::fclose(f);
  }
  // On failure p gets the defaults and the call returns false. Reading into a local first means p
  // is never left partly overwritten.
  if (!ok) {
    SetDefaultConnParams(p);
    return false;
  }
  p = loaded;
  return true;
}

void SaveConnParams(const std::string& path, const ConnParams& p) {
  // Never half written: a cut save would lose the last connection.
  ReplaceFile(path, std::string(reinterpret_cast<const char*>(&p), sizeof p));
}

} // namespace qel
