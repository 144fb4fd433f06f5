#pragma once
// The read-only summary shown by the home configuration page (page 8),
// built from the record at each refresh. Texts are UTF-8, ready to show.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/LampCatalogue.h"
#include "config/ConfigRecord.h"

namespace qel {

struct HomeSummary {
  int specialProgramsInUse = 0;
  int deviceCyclesInUse = 0;
  int contactorProgramsInUse = 0;
  // Present text or "<NC>": optionFlags bit 0, bits 2 or 3, bit 1,
  // contactorMode, optionByte.
  std::string externalContactor, modeOption, option1, contactorMode, optionByte;
  std::string latitude, longitude;
  std::string specialCount, cycleCount, contactorCount, totalPower;
  std::string deviceName, siteNote, commune, departement, savedAt, configName;
  std::string contactorLabel, cabinetId, modeText;
  std::vector<std::string> lamps;
};

// Number of programs 1..8 named by at least one active period.
int SpecialProgramsInUse(const ConfigRecord& rec);
int ContactorProgramsInUse(const ConfigRecord& rec);
int DeviceCyclesInUse(const ConfigRecord& rec);

// "43°05'09\" N": degrees, minutes and seconds on two digits.
std::string CoordinateText(int deg, int min, int sec, char letter);

// Builds the summary. Keeps optionFlags bit 0 (external contactor in use)
// in step with the contactor periods, as the cabinet reads that bit.
HomeSummary BuildHomeSummary(ConfigRecord& rec, const LampCatalogue& lamps);

// The device-state block of the home page: four texts and an image number.
struct HomeDeviceState {
  std::array<std::string, 4> texts;
  unsigned image = 0;
};
HomeDeviceState HomeDeviceStateDisplay(int32_t deviceState);

} // namespace qel
