#pragma once
// The cabinet's whole configuration: one packed 4904-byte record. The same
// bytes are the content of the .qid/.qel pair and of holding registers
// 2000..4451; only the order of the numeric words differs (little-endian
// here, big-endian in files and on the wire, see SwapConfigImage).
//
// Texts are Windows-1252 bytes, NUL-terminated inside their field.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qel {

static_assert(std::endian::native == std::endian::little,
              "the record image is little-endian in memory");

inline constexpr size_t kConfigRecordSize = 4904;
inline constexpr size_t kSiteSectionSize = 626;        // bytes 0..625, the .qid file
inline constexpr size_t kOperatingSectionOffset = 626; // bytes 626..4903, the .qel file
inline constexpr size_t kOperatingSectionSize = kConfigRecordSize - kSiteSectionSize;
inline constexpr const char* kNotFilled = "<NC>";

inline constexpr int kDeviceCycleCount = 4;
inline constexpr int kDevicePeriodCount = 100;
inline constexpr int kSpecialProgramCount = 8;
inline constexpr int kContactorPeriodCount = 100;
inline constexpr int kContactorProgramCount = 8;
inline constexpr int kRegulationLimitCount = 8;

#pragma pack(push, 1)

// One day's program: switch-on offset from sunset, reduced-power night
// interval, switch-off offset from sunrise (all in minutes).
struct DayProgram {
  char name[20];
  uint32_t colour; // COLORREF 0x00BBGGRR
  int16_t onOffset;
  uint16_t nightStart;
  uint16_t nightDuration;
  int16_t offOffset;
};
using SpecialProgram = DayProgram;
using ContactorProgram = DayProgram;

struct DeviceCycle {
  uint16_t inUse;
  char name[20];
  uint32_t colour;
  uint16_t months[12];     // January first
  uint16_t mainDays[7];    // Sunday first
  uint16_t weekendDays[7]; // Sunday first
  DayProgram mainProgram;
  DayProgram weekendProgram;
};

struct DevicePeriod {
  int16_t program;     // 1..8, 0 = free slot
  uint32_t activeDate; // == date while active, 0 while inactive
  uint32_t date;       // time_t
  int16_t everyYear;
};

struct ContactorPeriod {
  int16_t program; // 1..8, 0 = free slot
  uint32_t activeDate;
  uint32_t startDate;
  uint32_t endDate;
  int16_t everyYear;
};

struct ConfigRecord {
  // ---- SiteSection (bytes 0..625, the .qid file) ----
  char cabinetId[20];
  char deviceName[20];
  uint16_t slaveAddress;
  uint8_t reserved42[18];
  char commune[64];
  uint8_t reserved124[16];
  char siteNote[64];
  uint8_t reserved204[16];
  char departement[40];
  char configName[64];
  uint8_t reserved324[196];
  char savedAt[20];
  char modeNames[3][20];
  uint16_t lampTypeMask;
  uint16_t latDeg, latMin, latSec;
  uint16_t latSouth; // 0 = North
  uint16_t lonDeg, lonMin, lonSec;
  uint16_t lonEast; // 0 = West
  uint8_t reserved618[2];
  uint16_t unitPowerW[3];
  // ---- OperatingSection (bytes 626..4903, the .qel file) ----
  uint8_t reserved626[14];
  char protocolName[9];
  uint8_t portMode;
  uint16_t portBaud;
  uint8_t portDataBits;
  uint8_t portSetting;
  uint8_t portFlag;
  uint8_t reserved655;
  int16_t portDelay;
  uint16_t linkWord; // logbook save time hh:mm, 0xFFFF = none
  int16_t clockOffsetMinutes;
  uint8_t reserved662;
  uint8_t clockZoneFlag;
  uint8_t reserved664;
  uint8_t optionByte;
  uint16_t reservedWords[2];
  uint16_t tdcSettings[9];
  uint16_t voltageThresholds[6];
  uint16_t reducedVoltage1;
  uint16_t reducedVoltage2;
  uint16_t paramWord0;
  uint16_t optionFlags;
  uint16_t contactorMode;
  uint16_t paramWords[4];
  uint16_t paramMinutes;
  uint16_t paramDelay;
  uint16_t reserved722[3];
  DeviceCycle deviceCycles[kDeviceCycleCount];
  DevicePeriod devicePeriods[kDevicePeriodCount];
  SpecialProgram specialPrograms[kSpecialProgramCount];
  ContactorPeriod contactorPeriods[kContactorPeriodCount];
  ContactorProgram contactorPrograms[kContactorProgramCount];
  uint16_t contactorWord;
  uint16_t regulationLimits[kRegulationLimitCount]; // compared as signed
  uint8_t contactorBytes[278];

  // ---- whole image ----
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
  void Zero();

  // ---- text accessors (Windows-1252 in, at most N characters kept) ----
  void SetCabinetId(const char* text);       // 19
  void SetDeviceName(const char* text);      // 19
  void SetCommune(const char* text);         // 63
  void SetSiteNote(const char* text);        // 63
  void SetDepartement(const char* text);     // 39
  void SetModeName(int i, const char* text); // 19, i = 0..2
  void SetSavedAt(const char* text);         // 17
  void SetProtocolName(const char* text);    // 8
  // configName from the title of the .qid file (file name with extension):
  // its last three characters become "qel", or "QEL" when the first of them
  // is not a lower-case letter.
  void SetConfigNameFromTitle(const std::string& qidTitle);
  std::string CabinetId() const;
  std::string DeviceName() const;
  std::string Commune() const;
  std::string SiteNote() const;
  std::string Departement() const;
  std::string ConfigName() const;
  std::string SavedAt() const;
  std::string ModeName(int i) const;
  char* ModeNameField(int i) { return modeNames[i]; }
  std::string ProtocolName() const;

  // ---- clamped setters (out-of-range values store the nearest bound) ----
  void SetParamMinutes(int v); // 0..60
  void SetParamDelay(int v);   // 1..600
  // i = 0..7; the setter ranges of the regulation limits.
  void SetRegulationLimit(int i, int v);
  int RegulationLimit(int i) const { return static_cast<int16_t>(regulationLimits[i]); }
  void SetUnitPower(int i, uint16_t w) { unitPowerW[i] = w; }
  void SetReservedWords(uint16_t a, uint16_t b) {
    reservedWords[0] = a;
    reservedWords[1] = b;
  }
  void SetVoltageThreshold(int i, uint16_t v) { voltageThresholds[i] = v; }
  void SetContactorMode(uint16_t v) { contactorMode = v; }

  // ---- optionFlags bits ----
  void SetOptionBit0() { optionFlags |= 0x1; }
  void SetOptionBit1() { optionFlags |= 0x2; }
  void SetOptionBit2() { optionFlags |= 0x4; }
  void SetOptionBit3() { optionFlags |= 0x8; }
  void ClearOptionBit0() { optionFlags &= ~0x1u; }
  void ClearOptionBit1() { optionFlags &= ~0x2u; }
  void ClearOptionBit2() { optionFlags &= ~0x4u; }
  void ClearOptionBit3() { optionFlags &= ~0x8u; }
  bool ExternalContactorInUse() const { return optionFlags & 0x1; }

  // Total rated power of the three units, in watts.
  int TotalUnitPower() const { return unitPowerW[0] + unitPowerW[1] + unitPowerW[2]; }
};

#pragma pack(pop)

static_assert(sizeof(DayProgram) == 32);
static_assert(sizeof(DeviceCycle) == 142);
static_assert(sizeof(DevicePeriod) == 12);
static_assert(sizeof(ContactorPeriod) == 16);
static_assert(sizeof(ConfigRecord) == kConfigRecordSize);

// Setter ranges and the wider ranges a file may hold (the fourth limit
// accepts 32..64 from a file but the setter stores at most 34).
struct LimitRange {
  int low, high;
};
inline constexpr uint16_t kRegulationLimitDefaults[8] = {150, 50, 22, 32, 30, 300, 300, 900};
inline constexpr LimitRange kRegulationLimitSetterRange[8] = {
    {130, 150}, {45, 55}, {20, 22}, {32, 34}, {30, 60}, {300, 600}, {300, 600}, {600, 1500}};
inline constexpr LimitRange kRegulationLimitOpenRange[8] = {
    {130, 150}, {45, 55}, {20, 22}, {32, 64}, {30, 60}, {300, 600}, {300, 600}, {600, 1500}};

// The application-wide record, shared by the document, the link and every
// page.
ConfigRecord& AppConfigRecord();

} // namespace qel
