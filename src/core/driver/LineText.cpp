/*
 * Parses the two texts the link hands to the driver, the address and the line configuration, into
 * structures. A text longer than 512 characters, or with any field out of range, is refused. Each
 * failure goes through SetError, which stores the message only when the caller passed a string and
 * always returns false, so the parsers can return its result directly. The output is written only
 * after every field has passed, so a refused text leaves the caller's structure unchanged.
 */
#include "driver/LineText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "resources/Strings.h"
#include "text/Format.h"

namespace qel::driver {
namespace {

// Longer texts than any the link builds are refused without being scanned.
constexpr size_t kMaxText = 512;

bool SetError(std::string* errorUtf8, const std::string& message) {
  if (errorUtf8) *errorUtf8 = message;
  return false;
}

// A decimal number of at most 9 digits, no sign, within lo..hi.
bool ParseNumber(const std::string& s, int lo, int hi, int& out) {
  // At most nine digits keeps v below 1000000000, inside int, before the range check; "0042"
  // parses as 42.
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// Splitting starts with one field, so an empty text gives one empty field and "a,,b" gives three
// fields with an empty middle one.
std::vector<std::string> Split(const char* text, size_t len) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < len; ++i) {
    if (text[i] == ',')
      fields.emplace_back();
    else
      fields.back() += text[i];
  }
  return fields;
}

bool PhoneOk(const std::string& phone) {
  if (phone.size() > 32) return false;
  for (char c : phone) {
    // Besides digits, only + * # - . and space are allowed, and the dialling letters P, T and W in
    // either case.
    if (!((c >= '0' && c <= '9') || std::strchr("+*#-. PTWptw", c))) return false;
  }
  return true;
}

bool NameOk(const std::string& name) {
  if (name.size() > 199) return false;
  for (unsigned char c : name) {
    // Control characters, those below 0x20 and DEL, are refused.
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

} // namespace

bool ParseDriverAddress(const char* text, DriverAddress& out, std::string* errorUtf8) {
  if (text == nullptr) return SetError(errorUtf8, StrPrintf(LoadString(res::kDrvBadAddress), ""));
  // strnlen stops after kMaxText + 1 characters, so an overlong text is detected without scanning
  // it whole. Only its first 512 characters go into the message.
  const size_t len = strnlen(text, kMaxText + 1);
  const std::string s(text, std::min(len, kMaxText));
  const std::string bad = StrPrintf(LoadString(res::kDrvBadAddress), s.c_str());
  if (len > kMaxText) return SetError(errorUtf8, bad);
  DriverAddress a;
  // "MBS03:17" gives channel 3 and slave 17, and slave 0 also passes here.
  if (s.rfind("MBS0", 0) == 0) {
    const size_t colon = s.find(':');
    if (colon == std::string::npos || !ParseNumber(s.substr(4, colon - 4), 1, 9, a.channel) ||
        !ParseNumber(s.substr(colon + 1), 0, 247, a.slave))
      return SetError(errorUtf8, bad);
    a.kind = DriverAddress::Kind::Serial;
  } else if (s.rfind("MBT:", 0) == 0) {
    std::vector<std::string> parts(1);
    for (char c : s.substr(4)) {
      if (c == '.')
        parts.emplace_back();
      else
        parts.back() += c;
    }
    if (parts.size() != 4) return SetError(errorUtf8, bad);
    for (int i = 0; i < 4; ++i) {
      int v = 0;
      if (!ParseNumber(parts[static_cast<size_t>(i)], 0, 255, v)) return SetError(errorUtf8, bad);
      a.ip[i] = static_cast<unsigned char>(v);
    }
    a.kind = DriverAddress::Kind::Tcp;
  } else {
    return SetError(errorUtf8, bad);
  }
  out = a;
  return true;
}

bool ParseLineConfig(const char* text, LineConfig& out, std::string* errorUtf8) {
  if (text == nullptr) return SetError(errorUtf8, LoadString(res::kDrvBadLineText));
  const size_t len = strnlen(text, kMaxText + 1);
  if (len > kMaxText) return SetError(errorUtf8, LoadString(res::kDrvBadLineText));
  const std::vector<std::string> f = Split(text, len);
  // Seven fields describe a plain serial line and eleven a line through a modem.
  if (f.size() != 7 && f.size() != 11)
    return SetError(errorUtf8,
                    StrPrintf(LoadString(res::kDrvFieldCount), static_cast<int>(f.size())));
  LineConfig c;
  c.modem = f.size() == 11;
  if (f[0].rfind("COM", 0) != 0 || !ParseNumber(f[0].substr(3), 1, 255, c.com))
    return SetError(errorUtf8, LoadString(res::kDrvBadCom));
  // The baud rate must both parse within 1..115200 and be a rate the serial layer supports.
  if (!ParseNumber(f[1], 1, 115200, c.serial.baud) || !modbus::IsSupportedBaud(c.serial.baud))
    return SetError(errorUtf8, LoadString(res::kDrvBadBaud));
  if (f[2].size() != 1 || !std::strchr("EON", f[2][0]))
    return SetError(errorUtf8, LoadString(res::kDrvBadParity));
  c.serial.parity = f[2][0];
  // RTU carries 8-bit bytes: a 7-bit line would corrupt every frame.
  if (!ParseNumber(f[3], 8, 8, c.serial.dataBits))
    return SetError(errorUtf8, LoadString(res::kDrvBadDataBits));
  if (!ParseNumber(f[4], 1, 2, c.serial.stopBits))
    return SetError(errorUtf8, LoadString(res::kDrvBadStopBits));
  if (!ParseNumber(f[5], 0, 60000, c.answerTimeoutMs))
    return SetError(errorUtf8, LoadString(res::kDrvBadTimeout));
  // "AUTO" stores 0, which the driver later replaces with a silence derived from the baud rate.
  if (f[6] == "AUTO")
    c.silenceMs = 0;
  else if (!ParseNumber(f[6], 0, 10000, c.silenceMs))
    return SetError(errorUtf8, LoadString(res::kDrvBadSilence));
  if (c.modem) {
    // The action is checked before the number because dialling (OPEN) needs at least one digit,
    // while hanging up accepts an empty number.
    if (f[8] == "OPEN")
      c.open = true;
    else if (f[8] != "CLOSE")
      return SetError(errorUtf8, LoadString(res::kDrvBadModemAction));
    if (!PhoneOk(f[7]) || (c.open && f[7].find_first_of("0123456789") == std::string::npos))
      return SetError(errorUtf8, LoadString(res::kDrvBadPhone));
    c.phone = f[7];
    // "RTC" is accepted as another spelling of RTS.
    if (f[9].empty() || f[9] == "NONE")
      c.serial.flow = modbus::FlowControl::None;
    else if (f[9] == "RTC" || f[9] == "RTS")
      c.serial.flow = modbus::FlowControl::Rts;
    else if (f[9] == "RTS-CTS")
      c.serial.flow = modbus::FlowControl::RtsCts;
    else
      return SetError(errorUtf8, LoadString(res::kDrvBadFlow));
    if (!NameOk(f[10])) return SetError(errorUtf8, LoadString(res::kDrvBadModemName));
    c.modemName = f[10];
  }
  out = c;
  return true;
}

} // namespace qel::driver
