/*
 * Derives the home page's read-only summary and device-state block from a configuration record.
 * BuildHomeSummary counts the programs and cycles in use and realigns optionFlags bit 0 on the
 * record, and it must do so before that bit is turned into text. It then formats coordinates,
 * counts, texts converted from Windows-1252 to UTF-8, the mode name and the selected lamp names.
 * HomeDeviceStateDisplay picks one of two runs of four consecutive resource strings and an image
 * number from the device state.
 */
#include "views/HomeSummary.h"

#include <bit>

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {

namespace {

constexpr const char* kDefaultModeText = "EP Nuit";
constexpr const char* kContactorLabel = "Contacteur externe";
constexpr unsigned kImageStateOn = 2370;
constexpr unsigned kImageStateOff = 2421;

// Bits 0..7 for programs 1..8; other numbers name no program.
template <typename Period> int ProgramsInUse(const Period* periods, int count) {
  // A bit set counts each program once, however many periods name it. Periods naming programs 2, 2
  // and 5 set bits 1 and 4, giving 2. Periods with activeDate 0 are ignored.
  unsigned set = 0;
  for (int i = 0; i < count; ++i) {
    const Period& p = periods[i];
    if (p.activeDate != 0 && p.program >= 1 && p.program <= 8) set |= 1u << (p.program - 1);
  }
  return std::popcount(set);
}

std::string Present(bool condition) {
  // A condition that holds gives the resource's "present" text; otherwise the kNotFilled
  // placeholder is used.
  return condition ? LoadString(res::kItemPresent) : kNotFilled;
}

std::string Utf8(const std::string& ansi) {
  return Cp1252ToUtf8(ansi);
}

} // namespace

int SpecialProgramsInUse(const ConfigRecord& rec) {
  return ProgramsInUse(rec.devicePeriods, kDevicePeriodCount);
}

int ContactorProgramsInUse(const ConfigRecord& rec) {
  return ProgramsInUse(rec.contactorPeriods, kContactorPeriodCount);
}

int DeviceCyclesInUse(const ConfigRecord& rec) {
  int n = 0;
  for (const DeviceCycle& c : rec.deviceCycles)
    n += c.inUse != 0;
  return n;
}

std::string CoordinateText(int deg, int min, int sec, char letter) {
  // Each part is padded to two digits but not limited to them: 123 degrees prints as "123".
  return StrPrintf("%02d°%02d'%02d\" %c", deg, min, sec, letter);
}

HomeSummary BuildHomeSummary(ConfigRecord& rec, const LampCatalogue& lamps) {
  HomeSummary s;
  s.specialProgramsInUse = SpecialProgramsInUse(rec);
  s.contactorProgramsInUse = ContactorProgramsInUse(rec);
  s.deviceCyclesInUse = DeviceCyclesInUse(rec);
  // This writes to the record itself. Bit 0 is set whenever any contactor program is in use and
  // cleared otherwise, so externalContactor below reflects the realigned bit.
  if (s.contactorProgramsInUse >= 1)
    rec.optionFlags |= 0x1;
  else
    rec.ClearOptionBit0();

  s.externalContactor = Present(rec.optionFlags & 0x1);
  // Mask 0xC covers bits 2 and 3, the two mode options.
  s.modeOption = Present(rec.optionFlags & 0xC);
  s.option1 = Present(rec.optionFlags & 0x2);
  s.contactorMode = Present(rec.contactorMode != 0);
  s.optionByte = Present(rec.optionByte != 0);

  s.latitude = CoordinateText(rec.latDeg, rec.latMin, rec.latSec, rec.latSouth ? 'S' : 'N');
  // West is written 'O'.
  s.longitude = CoordinateText(rec.lonDeg, rec.lonMin, rec.lonSec, rec.lonEast ? 'E' : 'O');
  s.specialCount = StrPrintf("%d", s.specialProgramsInUse);
  s.cycleCount = StrPrintf("%d", s.deviceCyclesInUse);
  s.contactorCount = StrPrintf("%d", s.contactorProgramsInUse);
  s.totalPower = StrPrintf("%d W", rec.TotalUnitPower());

  s.deviceName = Utf8(rec.DeviceName());
  s.siteNote = Utf8(rec.SiteNote());
  s.departement = Utf8(rec.Departement());
  s.savedAt = Utf8(rec.SavedAt());
  s.configName = Utf8(rec.ConfigName());
  s.contactorLabel = kContactorLabel;
  s.cabinetId = Utf8(rec.CabinetId());
  // Bit 2 takes precedence over bit 3. With neither bit set the fixed default mode text is shown.
  if (rec.optionFlags & 0x4)
    s.modeText = Utf8(rec.ModeName(0));
  else if (rec.optionFlags & 0x8)
    s.modeText = Utf8(rec.ModeName(1));
  else
    s.modeText = kDefaultModeText;

  // Lamp i is listed when bit i of lampTypeMask is set. Indexes stop at the smaller of the
  // catalogue size and kMaskableLampTypes, so mask bits beyond the catalogue are ignored.
  for (size_t i = 0; i < lamps.Count() && i < kMaskableLampTypes; ++i)
    if (rec.lampTypeMask & (1u << i)) s.lamps.push_back(Utf8(lamps.Name(i)));

  const std::string commune = rec.Commune();
  s.commune = commune.empty() ? kNotFilled : Utf8(commune);
  return s;
}

HomeDeviceState HomeDeviceStateDisplay(int32_t deviceState) {
  HomeDeviceState d;
  // The two runs of four consecutive resource ids are chosen by whether the state is non-zero.
  const unsigned first = deviceState != 0 ? res::kHomeStateOn1 : res::kHomeStateOff1;
  for (unsigned i = 0; i < 4; ++i)
    d.texts[i] = LoadString(first + i);
  d.image = deviceState != 0 ? kImageStateOn : kImageStateOff;
  return d;
}

} // namespace qel
