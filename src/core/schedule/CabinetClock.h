#pragma once
// The cabinet clock dialog's rules: the date and time to send, stepped by
// hour and minute within the day, and the cabinet's time zone in whole
// hours. Sending over the link is the dialog's business.
#include <cstdint>
#include <ctime>
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

class CabinetClock {
public:
  enum class Mode { DateTime = 0, TimeZone = 1 };

  // Opening and refresh: the PC's time `now`, the standard offset (for the
  // document), the zone texts from the record.
  void Open(const ConfigRecord& rec, std::time_t now);

  std::time_t DateTime() const { return dateTime_; }
  void SetDateTime(std::time_t t);
  int32_t StandardOffset() const { return standardOffset_; }
  const std::string& HourText() const { return hourText_; }
  const std::string& MinuteText() const { return minuteText_; }

  // Moves by whole hours, never out of 00..23; refused steps change nothing.
  void StepHour(int step);
  // At minute 0 only forward, at 59 only backward.
  void StepMinute(int step);

  void SwitchToTimeZone() { mode_ = Mode::TimeZone; }
  Mode CurrentMode() const { return mode_; }
  std::string zoneHoursText; // "%d" hours, as typed
  bool zoneFlag = false;

  // The values the time-zone send stores in the record: the typed hours
  // (0 when not a number) clamped to -12..12, times 60.
  int ZoneOffsetMinutes() const;
  void ApplyTimeZone(ConfigRecord& rec) const;

private:
  void UpdateTexts();
  std::time_t dateTime_ = 0;
  int32_t standardOffset_ = 0;
  std::string hourText_, minuteText_;
  Mode mode_ = Mode::DateTime;
};

} // namespace qel
