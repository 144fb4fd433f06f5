/*
 * Holds the working copy of a program's four times and the rule of each edit. Load and Apply copy
 * to and from a DayProgram and clear the modified flag; each setter that takes a step sets it.
 * Offsets are signed minutes whose sign and magnitude are set separately, and the night end is
 * always start plus duration.
 */
#include "schedule/ProgramEditor.h"

#include <algorithm>

#include "text/Format.h"

namespace qel {

void ProgramEditor::Load(const DayProgram& p) {
  on_ = p.onOffset;
  nightStart_ = p.nightStart;
  nightDuration_ = p.nightDuration;
  off_ = p.offOffset;
  modified_ = false;
}

void ProgramEditor::Apply(DayProgram& p) {
  p.onOffset = static_cast<int16_t>(on_);
  p.nightStart = static_cast<uint16_t>(nightStart_);
  p.nightDuration = static_cast<uint16_t>(nightDuration_);
  p.offOffset = static_cast<int16_t>(off_);
  modified_ = false;
}

// Switching sign keeps the magnitude, so -40 set to After gives 40. From 0, a sign gives the
// default 15 (Before gives -15), and None drops the magnitude.
void ProgramEditor::SetSign(int& offset, OffsetSign sign) {
  const int magnitude = Magnitude(offset);
  switch (sign) {
  case OffsetSign::Before:
    offset = -(magnitude ? magnitude : kDefaultOffset);
    break;
  case OffsetSign::None:
    offset = 0;
    break;
  case OffsetSign::After:
    offset = magnitude ? magnitude : kDefaultOffset;
    break;
  }
  modified_ = true;
}

void ProgramEditor::SetMagnitude(int& offset, int magnitude) {
  // With no sign chosen the offset stays 0: the magnitude needs a sign.
  if (offset == 0) return;
  // A step may leave the range: -120 stepped by +10 becomes -125, and 1 stepped by -1 stays 1, so
  // a magnitude never brings the offset to 0.
  magnitude = std::clamp(magnitude, 1, kMaxOffset);
  offset = offset < 0 ? -magnitude : magnitude;
  modified_ = true;
}

bool ProgramEditor::SetNightStart(int start) {
  if (start < kEarliestNightStart) start = kEarliestNightStart;
  // The end is held: start 1320 with duration 480 (end 1800), moved to 1380, leaves duration 420.
  // A start past the end is refused.
  const int end = NightEnd();
  if (start > end) return false;
  nightStart_ = start;
  nightDuration_ = end - start;
  modified_ = true;
  return true;
}

bool ProgramEditor::SetNightDuration(int duration) {
  if (duration < 0 || duration > kMaxNightDuration) return false;
  // The end may reach 2099 minutes, just under 35 hours from the day's midnight.
  if (nightStart_ + duration > kLatestNightEnd) return false;
  nightDuration_ = duration;
  modified_ = true;
  return true;
}

bool ProgramEditor::SetNightEnd(int end) {
  // An end of 35 hours (2100 minutes) or more is refused, the same limit SetNightDuration keeps.
  if (end / kMinutesPerHour >= kHoursPerDay + kNightEndLimitHour) return false;
  const int duration = end - nightStart_;
  if (duration < 0 || duration > kMaxNightDuration) return false;
  nightDuration_ = duration;
  modified_ = true;
  return true;
}

std::string ProgramEditor::FormatTime(int minutes) {
  // Hours are folded into a day: 1500 minutes shows as 01h00mn.
  const std::string h = StrPrintf("%.2d", (minutes / kMinutesPerHour) % kHoursPerDay);
  const std::string m = StrPrintf("%.2d", minutes % kMinutesPerHour);
  return StrPrintf("%sh%smn", h.c_str(), m.c_str());
}

std::string ProgramEditor::FormatOffset(int offset) {
  return StrPrintf("%smn", StrPrintf("%d", Magnitude(offset)).c_str());
}

} // namespace qel
