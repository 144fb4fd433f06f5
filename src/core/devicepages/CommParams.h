#pragma once
// The communication parameters page's rules: the PC's serial line (the
// link's serial block, in effect at once), the cabinet's port, options,
// option names and logbook save time (record fields, in effect after the
// next configuration transfer).
#include <array>
#include <string>
#include <vector>

#include "config/ConfigRecord.h"
#include "link/ConnParams.h"

namespace qel {

// What the page's controls show; texts in UTF-8.
struct CommPageFields {
  int portMode = 0; // 1, 2 or 3; 0: no button selected
  std::string portBaud;
  std::string portSetting;
  std::string portDelay;
  // The PC's serial line; "" (or 0) where the stored value cannot be shown.
  std::string com; // "COM%d", 1..9
  std::string baud;
  char parity = 0; // 'E', 'N', 'O'
  std::string dataBits;
  std::string stopBits;
  std::string driverParam1;
  std::string driverParam2;
  // Logbook save time.
  bool saveTimeOff = false;
  std::string hours;   // "%.2d"
  std::string minutes; // "%.2d"
  bool optionByte = false;
  bool option2 = false; // optionFlags bit 2, excludes bit 3
  bool option3 = false; // optionFlags bit 3, excludes bit 2
  bool option1 = false; // optionFlags bit 1
  std::array<std::string, 3> names;
};

inline constexpr uint16_t kNoSaveTime = 0xFFFF;
inline constexpr int kPortDelayMaxSerial = 1000; // applied with the serial line
inline constexpr int kPortDelayMax = 200;        // applied with the options
inline constexpr int kOptionNameMaxChars = 19;

// The page's fields from the record and the link's serial block. Stored
// values that cannot be shown add their message (UTF-8) to `messages` and
// leave the field empty; a save time that cannot be shown becomes "none"
// (linkWord 65535) in the record.
CommPageFields FillCommPage(ConfigRecord& record, const SerialBlock& serial,
                            std::vector<std::string>& messages);

// The serial part of the page: the cabinet's port (portDelay clamped to
// 0..delayMax) and the PC's line; the two driver parameters go to the
// modem block as well. Texts that are not numbers are read as 0.
void ApplySerialParameters(const CommPageFields& f, ConfigRecord& record, ConnParams& params,
                           int delayMax = kPortDelayMaxSerial);
// The page's Apply: the serial part, the options and portDelay within
// 0..200.
void ApplyCommParameters(const CommPageFields& f, ConfigRecord& record, ConnParams& params);
// The logbook save time: hours x 256 + minutes, or 65535 when it is off.
void ApplySaveTime(const CommPageFields& f, ConfigRecord& record);

// Ticking option bit 2 clears bit 3 and the reverse; bit 1 is free.
void TickOption(CommPageFields& f, int bit, bool on);

// An option name has 1 to 19 characters (Windows-1252).
bool ValidOptionName(const std::string& utf8);

} // namespace qel
