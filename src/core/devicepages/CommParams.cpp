/*
 * Moves the communication page's values between the configuration record, the link's serial block
 * and the page's text fields. FillCommPage turns stored values into texts and collects a message
 * for each serial value it cannot show. The Apply functions parse the texts back, clamping
 * numbers, and leave the stored value as it was wherever a text falls outside the accepted set.
 * TickOption keeps options 2 and 3 from being ticked together.
 */
#include "devicepages/CommParams.h"

#include <algorithm>

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"
#include "text/Numbers.h"

namespace qel {
namespace {

constexpr int kLowestBaud = 1200;
constexpr int kHighestBaud = 38400;

// LeadingLong's result is clamped before it is narrowed to int, so a huge number cannot overflow
// the cast.
int Number(const std::string& text) {
  return static_cast<int>(std::clamp(LeadingLong(text), -1000000000L, 1000000000L));
}

} // namespace

CommPageFields FillCommPage(ConfigRecord& r, const SerialBlock& s,
                            std::vector<std::string>& messages) {
  CommPageFields f;
  f.portMode = r.portMode >= 1 && r.portMode <= 3 ? r.portMode : 0;
  f.portBaud = StrPrintf("%d", r.portBaud);
  // portSetting is shown as a signed byte: a stored 0xFF reads "-1".
  f.portSetting = StrPrintf("%d", static_cast<int8_t>(r.portSetting));
  f.portDelay = StrPrintf("%d", r.portDelay);

  if (s.com >= 1 && s.com <= 9)
    f.com = StrPrintf("COM%d", s.com);
  else
    messages.push_back(LoadString(res::kComBadPort));
  if (s.baud >= kLowestBaud && s.baud <= kHighestBaud)
    f.baud = StrPrintf("%u", s.baud);
  else
    messages.push_back(LoadString(res::kComBadBaud));
  if (s.parity == 'E' || s.parity == 'N' || s.parity == 'O')
    f.parity = s.parity;
  else
    messages.push_back(LoadString(res::kComBadParity));
  if (s.dataBits == 7 || s.dataBits == 8)
    f.dataBits = StrPrintf("%d", s.dataBits);
  else
    messages.push_back(LoadString(res::kComBadDataBits));
  if (s.stopBits == 1 || s.stopBits == 2)
    f.stopBits = StrPrintf("%d", s.stopBits);
  else
    messages.push_back(LoadString(res::kComBadStopBits));
  f.driverParam1 = StrPrintf("%u", s.driverParam1);
  f.driverParam2 = StrPrintf("%u", s.driverParam2);

  // linkWord holds the hours in its high byte, read as signed, and the minutes in its low byte.
  // 0x0A1E gives 10:30, while 0xFFFF gives hours −1 and turns the save time off.
  const int hours = static_cast<int8_t>(r.linkWord >> 8);
  const int minutes = r.linkWord & 0xFF;
  if (hours >= 0 && minutes < 60) {
    f.hours = StrPrintf("%.2d", hours);
    f.minutes = StrPrintf("%.2d", minutes);
  } else {
    // The record is rewritten too, so the record and the page agree that there is no save time.
    r.linkWord = kNoSaveTime;
    f.saveTimeOff = true;
  }

  f.optionByte = r.optionByte != 0;
  // Masks 0x2, 0x4 and 0x8 are the record's option bits 1, 2 and 3.
  f.option2 = r.optionFlags & 0x4;
  f.option3 = r.optionFlags & 0x8;
  f.option1 = r.optionFlags & 0x2;
  for (int i = 0; i < 3; ++i)
    f.names[static_cast<size_t>(i)] = Cp1252ToUtf8(r.ModeName(i));
  return f;
}

void ApplySerialParameters(const CommPageFields& f, ConfigRecord& r, ConnParams& p, int delayMax) {
  if (f.portMode >= 1 && f.portMode <= 3) r.portMode = static_cast<uint8_t>(f.portMode);
  // Each number is clamped to its field's type before the cast: a portBaud text of "70000" is
  // stored as 65535.
  r.portBaud = static_cast<uint16_t>(std::clamp(Number(f.portBaud), 0, 65535));
  r.portSetting = static_cast<uint8_t>(std::clamp(Number(f.portSetting), -128, 127));
  r.portDelay = static_cast<int16_t>(std::clamp(Number(f.portDelay), 0, delayMax));

  SerialBlock& s = p.serial;
  // A text of three characters or fewer leaves the port as it was, and "COM12" gives 12.
  if (f.com.size() > 3) {
    const int com = Number(f.com.substr(3));
    if (com >= 1 && com <= 255) s.com = static_cast<uint8_t>(com);
  }
  if (!f.baud.empty()) {
    const int baud = Number(f.baud);
    // Zero or a text that is not a number leaves the stored baud rate unchanged.
    if (baud > 0) s.baud = static_cast<uint32_t>(baud);
  }
  if (f.parity == 'E' || f.parity == 'O' || f.parity == 'N') s.parity = f.parity;
  if (f.dataBits == "7" || f.dataBits == "8") s.dataBits = static_cast<uint8_t>(Number(f.dataBits));
  if (f.stopBits == "1" || f.stopBits == "2") s.stopBits = static_cast<uint8_t>(Number(f.stopBits));
  // The driver parameters are clamped to 0..600000, and each value goes to both the serial and the
  // modem block.
  const auto param = [](const std::string& t) {
    return static_cast<uint32_t>(std::clamp(LeadingLong(t), 0L, 600000L));
  };
  s.driverParam1 = p.modem.driverParam1 = param(f.driverParam1);
  s.driverParam2 = p.modem.driverParam2 = param(f.driverParam2);
}

void ApplyCommParameters(const CommPageFields& f, ConfigRecord& r, ConnParams& p) {
  ApplySerialParameters(f, r, p, kPortDelayMaxSerial);
  f.option2 ? r.SetOptionBit2() : r.ClearOptionBit2();
  f.option3 ? r.SetOptionBit3() : r.ClearOptionBit3();
  f.option1 ? r.SetOptionBit1() : r.ClearOptionBit1();
  r.optionByte = f.optionByte ? 1 : 0;
  // This overrides the 0..1000 clamp of the serial part, so a delay of "500" ends as 200.
  r.portDelay = static_cast<int16_t>(std::clamp(Number(f.portDelay), 0, kPortDelayMax));
}

void ApplySaveTime(const CommPageFields& f, ConfigRecord& r) {
  // Hours "07" and minutes "45" give 7 × 256 + 45 = 1837.
  r.linkWord = f.saveTimeOff ? kNoSaveTime
                             : static_cast<uint16_t>(Number(f.hours) * 256 + Number(f.minutes));
}

void TickOption(CommPageFields& f, int bit, bool on) {
  switch (bit) {
  case 1:
    f.option1 = on;
    break;
  case 2:
    f.option2 = on;
    // Ticking option 2 clears option 3, but unticking it leaves option 3 as it is.
    if (on) f.option3 = false;
    break;
  case 3:
    f.option3 = on;
    if (on) f.option2 = false;
    break;
  default:
    break;
  }
}

bool ValidOptionName(const std::string& utf8) {
  // The length is counted in Windows-1252 bytes, so é counts as one character although it takes
  // two bytes in UTF-8.
  const size_t n = Utf8ToCp1252(utf8).size();
  return n >= 1 && n <= kOptionNameMaxChars;
}

} // namespace qel
