/*
 * Edits a copy of one device cycle: its name, the main and week-end program colours, and the
 * weekdays that run the main program. Open reads the record, and the setters change only the copy.
 * Ok refuses a blank name and otherwise stores everything. The name is UTF-8 in the dialog and
 * Windows-1252 in the record.
 */
#include "schedule/CycleProperties.h"

#include "config/Defaults.h"
#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {

uint32_t WeekendColourOf(uint32_t c) {
  const auto scale = [](uint32_t v) { return static_cast<uint32_t>((v & 0xFF) * 0.75); };
  // Each of the low three bytes is scaled by 0.75 and truncated, and the top byte is dropped:
  // 0xFF8040 gives 0xBF6030.
  return scale(c) | scale(c >> 8) << 8 | scale(c >> 16) << 16;
}

std::string TrimLeadingBlanks(const std::string& text) {
  // Only spaces and tabs count as blanks. An all-blank text becomes empty, which Ok refuses.
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first);
}

void CycleProperties::Open(const ConfigRecord& rec, int cycle) {
  cycle_ = cycle;
  const DeviceCycle& c = rec.deviceCycles[cycle];
  name_ = Cp1252ToUtf8(FieldText(c.name, sizeof c.name));
  mainColour_ = c.mainProgram.colour;
  weekendColour_ = c.weekendProgram.colour;
  for (int d = 0; d < 7; ++d)
    mainDay_[d] = c.mainDays[d] == 1;
}

std::string CycleProperties::Caption() const {
  return std::string(LoadString(res::kCyclePropertiesTitle)) + " : " + name_;
}

uint32_t CycleProperties::DefaultMainColour() const {
  // Defaults come from kCycleColours, indexed by the cycle's 0-based number: [0] is the main
  // colour and [1] the week-end colour.
  return kCycleColours[cycle_][0];
}
uint32_t CycleProperties::DefaultWeekendColour() const {
  return kCycleColours[cycle_][1];
}

void CycleProperties::SetMainColour(uint32_t colour) {
  mainColour_ = colour;
  weekendColour_ = colour == DefaultMainColour() ? DefaultWeekendColour() : WeekendColourOf(colour);
}

bool CycleProperties::Ok(ConfigRecord& rec) {
  const std::string name = Utf8ToCp1252(TrimLeadingBlanks(name_));
  if (name.empty()) {
    ShowMessage(LoadString(res::kEmptyCycleName), MessageIcon::Warning);
    return false;
  }
  DeviceCycle& c = rec.deviceCycles[cycle_];
  // The cycle's own colour is set to the main program colour.
  c.colour = mainColour_;
  c.mainProgram.colour = mainColour_;
  c.weekendProgram.colour = weekendColour_;
  for (int d = 0; d < 7; ++d) {
    c.mainDays[d] = mainDay_[d] ? 1 : 0;
    // Week-end days are written as the exact complement of the main days.
    c.weekendDays[d] = mainDay_[d] ? 0 : 1;
  }
  // The field keeps its terminating NUL: 19 characters at most.
  CopyField(c.name, sizeof c.name, name.c_str(), sizeof c.name - 1);
  // The name is read back so it shows as stored, truncated to the field.
  name_ = Cp1252ToUtf8(FieldText(c.name, sizeof c.name));
  return true;
}

} // namespace qel
