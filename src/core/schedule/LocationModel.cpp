/*
 * Keeps editable copies of the location page's values: Fill turns record fields into texts, list
 * rows and power-choice indices and clears the modified flag, the setters and list operations
 * change only the copies and set the flag on a real change, and Apply writes every copy back into
 * the record. Coordinates travel as text both ways, and lamp types travel as names matched against
 * the catalogue, where bit i of the mask stands for catalogue entry i.
 */
#include "schedule/LocationModel.h"

#include <algorithm>
#include <cstdio>

#include "text/Format.h"
#include "views/HomeSummary.h"

namespace qel {

int UnitPowerChoiceCount(int unit) {
  return unit == 0 ? 2 : 3;
}

// Unit 0 maps choice 1 to 6000 W and any other choice to 3000 W; the other units map 0 to 0 W, 1
// to 3000 W and 2 to 6000 W.
uint16_t UnitPowerOfChoice(int unit, int choice) {
  if (unit == 0) return choice == 1 ? 6000 : 3000; // the first unit is always there
  return choice == 1 ? 3000 : choice == 2 ? 6000 : 0;
}

// A wattage that no choice shows, such as 4500 W, falls back to choice 0. A later Apply then
// writes 3000 W for unit 0, or 0 W for the others.
int UnitPowerChoiceOf(int unit, uint16_t watts) {
  for (int c = 0; c < UnitPowerChoiceCount(unit); ++c)
    if (UnitPowerOfChoice(unit, c) == watts) return c;
  return 0;
}

// Only spaces are trimmed. The nine-digit limit keeps value within int range. Example: " 12 "
// gives 12, while "248", "12a" or an all-space text give 1.
uint16_t SlaveAddressFromText(const std::string& typed) {
  const size_t first = typed.find_first_not_of(' ');
  const size_t last = typed.find_last_not_of(' ');
  if (first == std::string::npos) return 1;
  const std::string text = typed.substr(first, last - first + 1);
  if (text.size() > 9) return 1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 1;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 247 ? static_cast<uint16_t>(value) : 1;
}

// All four conversions must succeed. The space before %c skips blanks before the letter. Example:
// 43°36'00" N gives 43, 36, 0 and 'N'.
bool ParseCoordinateText(const std::string& text, int& degrees, int& minutes, int& seconds,
                         char& letter) {
  // Read with plain %d: the Pacific longitudes have three digits of degrees.
  return std::sscanf(text.c_str(), "%d°%d'%d\" %c", &degrees, &minutes, &seconds, &letter) == 4;
}

void LocationModel::Fill(const ConfigRecord& rec, const LampCatalogue& lamps) {
  cabinetId_ = rec.CabinetId().substr(0, kCabinetIdWidth);
  deviceName_ = rec.DeviceName().substr(0, kDeviceNameWidth);
  address_ = StrPrintf("%d", rec.slaveAddress);
  commune_ = rec.Commune();
  siteNote_ = rec.SiteNote();
  departement_ = rec.Departement();
  configName_ = rec.ConfigName();
  // Apply reads these letters back as "not N" and "not O", so a Fill followed by an Apply keeps
  // both hemisphere flags.
  latitude_ = CoordinateText(rec.latDeg, rec.latMin, rec.latSec, rec.latSouth > 0 ? 'S' : 'N');
  longitude_ = CoordinateText(rec.lonDeg, rec.lonMin, rec.lonSec, rec.lonEast > 0 ? 'E' : 'O');
  available_ = lamps.Names();
  installed_.clear();
  // Bit i of the mask names catalogue entry i, and only the first kMaskableLampTypes entries have
  // a bit.
  for (size_t i = 0; i < lamps.Count() && i < kMaskableLampTypes; ++i)
    if (rec.lampTypeMask & (1u << i)) installed_.push_back(lamps.Name(i));
  availableRow_ = available_.empty() ? -1 : 0;
  installedRow_ = installed_.empty() ? -1 : 0;
  for (int u = 0; u < kUnitCount; ++u)
    unitChoice_[u] = UnitPowerChoiceOf(u, rec.unitPowerW[u]);
  modified_ = false;
}

void LocationModel::Apply(ConfigRecord& rec, const LampCatalogue& lamps) {
  CopyField(rec.cabinetId, sizeof rec.cabinetId, cabinetId_.c_str(), kCabinetIdWidth);
  CopyField(rec.deviceName, sizeof rec.deviceName, deviceName_.c_str(), kDeviceNameWidth);
  CopyField(rec.commune, sizeof rec.commune, commune_.c_str(), kCommuneWidth);
  CopyField(rec.siteNote, sizeof rec.siteNote, siteNote_.c_str(), kSiteNoteWidth);
  CopyField(rec.departement, sizeof rec.departement, departement_.c_str(), kDepartementWidth);
  CopyField(rec.configName, sizeof rec.configName, configName_.c_str(), kConfigNameWidth);
  rec.slaveAddress = SlaveAddressFromText(address_);

  int d = 0, m = 0, s = 0;
  char letter = 0;
  // A text that does not parse leaves the record's degrees, minutes, seconds and hemisphere flag
  // unchanged.
  if (ParseCoordinateText(latitude_, d, m, s, letter)) {
    rec.latDeg = static_cast<uint16_t>(d);
    rec.latMin = static_cast<uint16_t>(m);
    rec.latSec = static_cast<uint16_t>(s);
    rec.latSouth = letter != 'N';
  }
  if (ParseCoordinateText(longitude_, d, m, s, letter)) {
    rec.lonDeg = static_cast<uint16_t>(d);
    rec.lonMin = static_cast<uint16_t>(m);
    rec.lonSec = static_cast<uint16_t>(s);
    rec.lonEast = letter != 'O';
  }

  // The mask is rebuilt from names, so installed names missing from the maskable catalogue entries
  // are dropped.
  rec.lampTypeMask = 0;
  for (size_t i = 0; i < lamps.Count() && i < kMaskableLampTypes; ++i)
    if (std::find(installed_.begin(), installed_.end(), lamps.Name(i)) != installed_.end())
      rec.lampTypeMask |= static_cast<uint16_t>(1u << i);

  for (int u = 0; u < kUnitCount; ++u)
    rec.unitPowerW[u] = UnitPowerOfChoice(u, unitChoice_[u]);
  modified_ = false;
}

void LocationModel::SetText(Text which, const std::string& cp1252) {
  std::string& field = which == Text::CabinetId    ? cabinetId_
                       : which == Text::DeviceName ? deviceName_
                       : which == Text::Address    ? address_
                                                   : siteNote_;
  if (field == cp1252) return;
  field = cp1252;
  modified_ = true;
}

const std::string& LocationModel::GetText(Text which) const {
  return which == Text::CabinetId    ? cabinetId_
         : which == Text::DeviceName ? deviceName_
         : which == Text::Address    ? address_
                                     : siteNote_;
}

// Commune and département are cut to their edit-box widths.
void LocationModel::Choose(const CommuneResult& result) {
  commune_ = result.commune.substr(0, kCommuneWidth);
  departement_ = result.departement.substr(0, kDepartementWidth);
  latitude_ = result.LatitudeText();
  longitude_ = result.LongitudeText();
  modified_ = true;
}

void LocationModel::SelectAvailable(int row) {
  availableRow_ = row >= 0 && row < static_cast<int>(available_.size()) ? row : -1;
}

void LocationModel::SelectInstalled(int row) {
  installedRow_ = row >= 0 && row < static_cast<int>(installed_.size()) ? row : -1;
}

bool LocationModel::CanAdd() const {
  // A catalogue row beyond the mask's bits can be selected but never added.
  if (availableRow_ < 0 || availableRow_ >= static_cast<int>(kMaskableLampTypes)) return false;
  const std::string& name = available_[availableRow_];
  return std::find(installed_.begin(), installed_.end(), name) == installed_.end();
}

bool LocationModel::Add() {
  if (!CanAdd()) return false;
  installed_.push_back(available_[availableRow_]);
  installedRow_ = static_cast<int>(installed_.size()) - 1;
  modified_ = true;
  return true;
}

bool LocationModel::CanRemove() const {
  return installedRow_ >= 0;
}

// When the last entry goes, installedRow_ becomes -1, which makes CanRemove false.
bool LocationModel::Remove() {
  if (!CanRemove()) return false;
  installed_.erase(installed_.begin() + installedRow_);
  // The entry that takes its place, or the one before when the last went.
  installedRow_ = std::min(installedRow_, static_cast<int>(installed_.size()) - 1);
  modified_ = true;
  return true;
}

void LocationModel::SetUnitChoice(int unit, int choice) {
  // An out-of-range unit or choice, such as choice 2 for unit 0, is ignored and leaves the flag
  // clear.
  if (unit < 0 || unit >= kUnitCount || choice < 0 || choice >= UnitPowerChoiceCount(unit)) return;
  if (unitChoice_[unit] == choice) return;
  unitChoice_[unit] = choice;
  modified_ = true;
}

} // namespace qel
