/*
 * Builds the address and line-configuration texts handed to the driver, formatting stored serial,
 * IP and modem parameters through StrPrintf. The two line texts check their fields first: the
 * parity must be E, O or N, and an opened modem line needs a non-empty normalised phone number and
 * a modem name without commas or control characters. On a refused field they return false before
 * assigning, so `out` keeps its earlier content.
 */
#include "link/LineTexts.h"

#include "text/Format.h"

namespace qel {
namespace {

bool ValidParity(char c) {
  return c == 'E' || c == 'O' || c == 'N';
}

// A zero driver parameter is written as the word AUTO: 0 gives "AUTO", 9600 gives "9600".
std::string Param2(uint32_t v) {
  return v == 0 ? "AUTO" : StrPrintf("%u", v);
}

// A modem name from the driver's comma-separated list never holds a comma;
// one read from a damaged file must not add a field.
bool ValidModemName(const std::string& name) {
  // The byte is read as unsigned char, so only bytes 0x00..0x1F and the comma fail; bytes from
  // 0x80 up pass.
  for (unsigned char c : name)
    if (c == ',' || c < 0x20) return false;
  return true;
}

} // namespace

std::string SerialAddressText(int channel, int slave) {
  return StrPrintf("MBS0%d:%d", channel, slave);
}

std::string IpAddressText(const uint8_t ip[4]) {
  return StrPrintf("MBT:%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
}

const char* FlowControlWord(int flowControl) {
  switch (flowControl) {
  case 1:
    return "NONE";
  case 2:
    return "RTC";
  case 3:
    return "RTS-CTS";
  default:
    return "";
  }
}

bool SerialLineText(const SerialBlock& s, std::string& out) {
  if (!ValidParity(s.parity)) return false;
  out = StrPrintf("COM%d,%d,%c,%d,%d,%d,%s", s.com, static_cast<int>(s.baud), s.parity, s.dataBits,
                  s.stopBits, static_cast<int>(s.driverParam1), Param2(s.driverParam2).c_str());
  return true;
}

bool ModemLineText(const ModemBlock& m, bool open, std::string& out) {
  if (!ValidParity(m.parity)) return false;
  std::string phone, name;
  // When closing, phone and name stay empty and are not checked, giving for example
  // "COM3,9600,N,8,1,0,AUTO,,CLOSE,NONE,".
  if (open) {
    phone = NormalisePhoneNumber(FieldText(m.phone, sizeof m.phone));
    name = FieldText(m.modemName, sizeof m.modemName);
    if (phone.empty() || !ValidModemName(name)) return false;
  }
  out = StrPrintf("COM%d,%d,%c,%d,%d,%d,%s,%s,%s,%s,%s", m.com, static_cast<int>(m.baud), m.parity,
                  m.dataBits, m.stopBits, static_cast<int>(m.driverParam1),
                  Param2(m.driverParam2).c_str(), phone.c_str(), open ? "OPEN" : "CLOSE",
                  FlowControlWord(m.flowControl), name.c_str());
  return true;
}

} // namespace qel
