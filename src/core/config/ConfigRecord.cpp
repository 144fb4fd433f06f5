/*
 * Implements the record's members: zeroing the whole packed image, fixed-width text fields written
 * with CopyField and read back with FieldText, clamped numeric setters, and the process-wide
 * record. Each cap passed to CopyField is one less than its field's size (19 of 20, 63 of 64, 8 of
 * 9), except savedAt, which keeps 17 of its 20 bytes.
 */
#include "config/ConfigRecord.h"

#include <algorithm>
#include <cstring>

#include "text/Format.h"

namespace qel {

void ConfigRecord::Zero() {
  // Covers all 4904 bytes, reserved ones included, since the packed struct is exactly the image.
  std::memset(Bytes(), 0, kConfigRecordSize);
}

void ConfigRecord::SetCabinetId(const char* t) {
  CopyField(cabinetId, sizeof cabinetId, t, 19);
}
void ConfigRecord::SetDeviceName(const char* t) {
  CopyField(deviceName, sizeof deviceName, t, 19);
}
void ConfigRecord::SetCommune(const char* t) {
  CopyField(commune, sizeof commune, t, 63);
}
void ConfigRecord::SetSiteNote(const char* t) {
  CopyField(siteNote, sizeof siteNote, t, 63);
}
void ConfigRecord::SetDepartement(const char* t) {
  CopyField(departement, sizeof departement, t, 39);
}
void ConfigRecord::SetModeName(int i, const char* t) {
  CopyField(modeNames[i], sizeof modeNames[i], t, 19);
}
void ConfigRecord::SetSavedAt(const char* t) {
  CopyField(savedAt, sizeof savedAt, t, 17);
}
void ConfigRecord::SetProtocolName(const char* t) {
  CopyField(protocolName, sizeof protocolName, t, 8);
}

// "SITE.QID" has 'Q' (81) first among its last three, giving "SITE.QEL"; "site.qid" gives
// "site.qel". Any byte of 97 or more counts as lower case, including '{' and bytes above 0x7F.
// Titles shorter than three characters are stored unchanged.
void ConfigRecord::SetConfigNameFromTitle(const std::string& qidTitle) {
  std::string name = qidTitle;
  if (name.size() >= 3) {
    const size_t at = name.size() - 3;
    const bool lower = static_cast<unsigned char>(name[at]) >= 97;
    name.replace(at, 3, lower ? "qel" : "QEL");
  }
  CopyField(configName, sizeof configName, name.c_str(), 63);
}

std::string ConfigRecord::CabinetId() const {
  return FieldText(cabinetId, sizeof cabinetId);
}
std::string ConfigRecord::DeviceName() const {
  return FieldText(deviceName, sizeof deviceName);
}
std::string ConfigRecord::Commune() const {
  return FieldText(commune, sizeof commune);
}
std::string ConfigRecord::SiteNote() const {
  return FieldText(siteNote, sizeof siteNote);
}
std::string ConfigRecord::Departement() const {
  return FieldText(departement, sizeof departement);
}
std::string ConfigRecord::ConfigName() const {
  return FieldText(configName, sizeof configName);
}
std::string ConfigRecord::SavedAt() const {
  return FieldText(savedAt, sizeof savedAt);
}
std::string ConfigRecord::ModeName(int i) const {
  return FieldText(modeNames[i], sizeof modeNames[i]);
}
std::string ConfigRecord::ProtocolName() const {
  return FieldText(protocolName, sizeof protocolName);
}

void ConfigRecord::SetParamMinutes(int v) {
  // SetParamMinutes(90) stores 60, and SetParamDelay(0) stores 1.
  paramMinutes = static_cast<uint16_t>(std::clamp(v, 0, 60));
}
void ConfigRecord::SetParamDelay(int v) {
  paramDelay = static_cast<uint16_t>(std::clamp(v, 1, 600));
}
// `i` indexes both the range table and the field directly and must be 0..7. SetRegulationLimit(3,
// 40) stores 34.
void ConfigRecord::SetRegulationLimit(int i, int v) {
  const LimitRange r = kRegulationLimitSetterRange[i];
  regulationLimits[i] = static_cast<uint16_t>(std::clamp(v, r.low, r.high));
}

// A function-local static: initialised once on first call, even with concurrent first calls, and
// every caller gets the same record.
ConfigRecord& AppConfigRecord() {
  static ConfigRecord record{};
  return record;
}

} // namespace qel
