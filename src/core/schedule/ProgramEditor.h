#pragma once
// The day program editor shared by the device cycle page and the external
// contactor page: a working copy of a program's four times and the rules
// every step must keep. A refused step leaves every value where it was.
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

enum class OffsetSign { Before, None, After };

class ProgramEditor {
public:
  static constexpr int kMinutesPerHour = 60;
  static constexpr int kHoursPerDay = 24;
  static constexpr int kEarliestNightStartHour = 13; // 780 minutes
  static constexpr int kNightEndLimitHour = 11;      // next morning: end < 35 h
  static constexpr int kMaxOffset = 125;
  static constexpr int kDefaultOffset = 15;
  static constexpr int kEarliestNightStart = kEarliestNightStartHour * kMinutesPerHour;
  static constexpr int kLatestNightEnd = (kHoursPerDay + kNightEndLimitHour) * kMinutesPerHour - 1;
  static constexpr int kMaxNightDuration = kHoursPerDay * kMinutesPerHour;

  // Copies the four times and clears the modified flag.
  void Load(const DayProgram& program);
  // Writes the four times back in field order and clears the modified flag.
  // The caller marks the document modified.
  void Apply(DayProgram& program);

  // Switch-on offset: sign choice and magnitude 1..125.
  void SetOnSign(OffsetSign sign) { SetSign(on_, sign); }
  void StepOnMagnitude(int step) { SetMagnitude(on_, Magnitude(on_) + step); }
  void SetOnMagnitude(int magnitude) { SetMagnitude(on_, magnitude); }
  // Switch-off offset, the same rules.
  void SetOffSign(OffsetSign sign) { SetSign(off_, sign); }
  void StepOffMagnitude(int step) { SetMagnitude(off_, Magnitude(off_) + step); }
  void SetOffMagnitude(int magnitude) { SetMagnitude(off_, magnitude); }

  // Night interval, in minutes after midnight of the day. Each returns
  // whether the step was taken.
  bool StepNightStart(int minutes) { return SetNightStart(nightStart_ + minutes); }
  bool SetNightStart(int start);
  bool StepNightDuration(int minutes) { return SetNightDuration(nightDuration_ + minutes); }
  bool SetNightDuration(int duration);
  bool StepNightEnd(int minutes) { return SetNightEnd(NightEnd() + minutes); }
  bool SetNightEnd(int end);

  int OnOffset() const { return on_; }
  int OffOffset() const { return off_; }
  int NightStart() const { return nightStart_; }
  int NightDuration() const { return nightDuration_; }
  int NightEnd() const { return nightStart_ + nightDuration_; }
  static OffsetSign SignOf(int offset) {
    return offset < 0 ? OffsetSign::Before : offset > 0 ? OffsetSign::After : OffsetSign::None;
  }
  bool IsModified() const { return modified_; }

  // "01h00mn": two-digit hours taken modulo 24, two-digit minutes.
  static std::string FormatTime(int minutes);
  // "40mn": the offset's magnitude.
  static std::string FormatOffset(int offset);

private:
  static int Magnitude(int v) { return v < 0 ? -v : v; }
  void SetSign(int& offset, OffsetSign sign);
  void SetMagnitude(int& offset, int magnitude);

  int on_ = 0;
  int nightStart_ = 0;
  int nightDuration_ = 0;
  int off_ = 0;
  bool modified_ = false;
};

} // namespace qel
