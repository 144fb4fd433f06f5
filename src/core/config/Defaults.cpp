/*
 * Builds a new configuration: the record is zeroed, then given site texts, position, electrical
 * settings, regulation limits, mode names, four device cycles, eight special programs, eight
 * contactor programs and communication settings. Names and name formats come from string resources
 * in Windows-1252, and colours from the tables in Defaults.h. The placeholder texts set at the end
 * replace texts set earlier.
 */
#include "config/Defaults.h"

#include <ctime>

#include "resources/Strings.h"
#include "text/Format.h"

namespace qel {
namespace {

// Sets the four timing words only; name and colour are set by the caller.
void SetWords(DayProgram& p, int16_t on, uint16_t start, uint16_t duration, int16_t off) {
  p.onOffset = on;
  p.nightStart = start;
  p.nightDuration = duration;
  p.offOffset = off;
}

// The array reference fixes the 20-byte size at compile time; at most 19 characters are kept.
void SetName(char (&field)[20], const std::string& ansi) {
  CopyField(field, sizeof field, ansi.c_str(), 19);
}

} // namespace

// The steps follow the order in which a new configuration has always been
// built: later steps overwrite earlier ones.
void ResetToDefaults(ConfigRecord& r) {
  // Everything not set below, the period tables included, stays zero; a period whose program is 0
  // is a free slot.
  r.Zero();
  const std::string now = FormatLocalTime("%d/%m/%y  %H:%M", std::time(nullptr));
  r.SetCabinetId("");
  r.SetCommune("");
  r.SetSiteNote("");
  r.SetConfigNameFromTitle(LoadStringAnsi(res::kDefaultDocTitle));
  r.SetSavedAt(now.c_str());

  r.lampTypeMask = 0;
  r.latDeg = r.latMin = r.latSec = 0;
  r.latSouth = 0;
  r.lonDeg = r.lonMin = r.lonSec = 0;
  r.lonEast = 69; // 'E'
  r.SetReservedWords(1, 0);
  static constexpr uint16_t kTdc[9] = {63, 63, 63, 0, 0, 0, 500, 500, 500};
  for (int i = 0; i < 9; ++i)
    r.tdcSettings[i] = kTdc[i];
  static constexpr uint16_t kThresholds[6] = {253, 253, 253, 196, 196, 196};
  for (int i = 0; i < 6; ++i)
    r.SetVoltageThreshold(i, kThresholds[i]);
  r.reducedVoltage1 = 210;
  r.reducedVoltage2 = 185;
  r.paramWord0 = 200;
  r.ClearOptionBit2();
  r.ClearOptionBit0();
  r.ClearOptionBit1();
  r.SetContactorMode(0);
  r.SetUnitPower(0, 6000);
  r.SetUnitPower(1, 0);
  r.SetUnitPower(2, 0);
  static constexpr uint16_t kParams[4] = {500, 5, 10, 10};
  for (int i = 0; i < 4; ++i)
    r.paramWords[i] = kParams[i];
  // The defaults go through the setters' clamps but lie inside them (32 for limit 3 within 32..34,
  // 900 for limit 7 within 600..1500), so they are stored unchanged.
  for (int i = 0; i < 4; ++i)
    r.SetRegulationLimit(i, kRegulationLimitDefaults[i]);
  r.SetParamMinutes(0);
  r.SetParamDelay(5);
  for (int i = 4; i < 8; ++i)
    r.SetRegulationLimit(i, kRegulationLimitDefaults[i]);

  r.SetModeName(0, LoadStringAnsi(res::kModeName1).c_str());
  r.SetModeName(1, LoadStringAnsi(res::kModeName2).c_str());
  r.SetModeName(2, LoadStringAnsi(res::kModeName3).c_str());

  const std::string cycleFormat = LoadStringAnsi(res::kCycleNameFormat);
  const std::string weekendFormat = LoadStringAnsi(res::kWeekendNameFormat);
  // Only cycle 1 (k = 0) is in use and active in all twelve months; the other cycles have no
  // month.
  for (int k = 0; k < kDeviceCycleCount; ++k) {
    DeviceCycle& c = r.deviceCycles[k];
    c.inUse = k == 0 ? 1 : 0;
    SetName(c.name, StrPrintf(cycleFormat.c_str(), k + 1));
    c.colour = kCycleColours[k][0];
    c.mainProgram.colour = kCycleColours[k][0];
    c.weekendProgram.colour = kCycleColours[k][1];
    // The main program takes the cycle's name, and the weekend program's name is the weekend
    // format applied to it.
    SetName(c.mainProgram.name, FieldText(c.name, sizeof c.name));
    SetName(c.weekendProgram.name,
            StrPrintf(weekendFormat.c_str(), FieldText(c.name, sizeof c.name).c_str()));
    // Main program: night from minute 1410 for 300 minutes. Weekend program: from 1380 for 360,
    // with offsets -30 and 25.
    SetWords(c.mainProgram, 0, 1410, 300, 0);
    SetWords(c.weekendProgram, -30, 1380, 360, 25);
    for (int d = 0; d < 7; ++d) {
      // Days are Sunday first, so 0 and 6 are Sunday and Saturday: weekdays use the main program,
      // weekends the weekend program.
      const bool weekend = d == 0 || d == 6;
      c.mainDays[d] = weekend ? 0 : 1;
      c.weekendDays[d] = weekend ? 1 : 0;
    }
    for (int m = 0; m < 12; ++m)
      c.months[m] = k == 0 ? 1 : 0;
  }

  const std::string specialFormat = LoadStringAnsi(res::kSpecialNameFormat);
  for (int n = 1; n <= kSpecialProgramCount; ++n) {
    SpecialProgram& p = r.specialPrograms[n - 1];
    SetName(p.name, StrPrintf(specialFormat.c_str(), n));
    p.colour = kSpecialProgramColours[n - 1];
    SetWords(p, 0, 1380, 360, 0);
  }
  for (int n = 1; n <= kContactorProgramCount; ++n) {
    ContactorProgram& p = r.contactorPrograms[n - 1];
    // Gives "Cont. Ext_1" to "Cont. Ext_8", each with night start 1440 and duration 0.
    SetName(p.name, StrPrintf("%s_%d", "Cont. Ext", n));
    p.colour = kContactorProgramColour;
    SetWords(p, 0, 1440, 0, 0);
  }

  r.SetProtocolName("MODBUS");
  r.SetCabinetId(kNotFilled);
  r.SetDeviceName(kNotFilled);
  r.SetSiteNote(kNotFilled);
  r.SetDepartement(kNotFilled);
  // Written with CopyField rather than SetConfigNameFromTitle, which would turn "<NC>" into
  // "<QEL".
  CopyField(r.configName, sizeof r.configName, kNotFilled, 63);
  r.SetSavedAt(kNotFilled);
  r.slaveAddress = 1;
  r.portMode = 2;
  r.portBaud = 19200;
  r.portDataBits = 8;
  r.portSetting = 1;
  r.portFlag = 0;
  r.portDelay = 0;
  r.linkWord = 0xFFFF;
  r.clockOffsetMinutes = 60;
  r.clockZoneFlag = 1;
}

} // namespace qel
