/*
 * Keeps the dialog's chosen time and its two-digit hour and minute texts in step: every change
 * goes through SetDateTime, which refreshes the texts from local time. Open must run first, since
 * it loads the time and the zone texts, which ApplyTimeZone later writes back.
 */
#include "schedule/CabinetClock.h"

#include <algorithm>

#include "schedule/LocalTime.h"
#include "text/Format.h"
#include "text/Numbers.h"

namespace qel {

void CabinetClock::Open(const ConfigRecord& rec, std::time_t now) {
  standardOffset_ = qel::StandardOffset(now);
  SetDateTime(now);
  // Integer division truncates toward zero, so -330 minutes gives "-5".
  zoneHoursText = StrPrintf("%d", rec.clockOffsetMinutes / 60);
  zoneFlag = rec.clockZoneFlag != 0;
}

void CabinetClock::SetDateTime(std::time_t t) {
  dateTime_ = t;
  UpdateTexts();
}

void CabinetClock::UpdateTexts() {
  std::tm tm{};
  localtime_r(&dateTime_, &tm);
  hourText_ = StrPrintf("%.2d", tm.tm_hour);
  minuteText_ = StrPrintf("%.2d", tm.tm_min);
}

void CabinetClock::StepHour(int step) {
  std::tm tm{};
  localtime_r(&dateTime_, &tm);
  const int hour = tm.tm_hour + step;
  // Checked against the local hour, so 23 plus 1 is refused.
  if (hour < 0 || hour > 23) return;
  SetDateTime(dateTime_ + static_cast<std::time_t>(step) * 3600);
}

void CabinetClock::StepMinute(int step) {
  // The minute is read back from minuteText_, which UpdateTexts keeps current.
  const long minute = LeadingLong(minuteText_);
  if ((minute <= 0 && step < 0) || (minute >= 59 && step > 0)) return;
  SetDateTime(dateTime_ + static_cast<std::time_t>(step) * 60);
}

int CabinetClock::ZoneOffsetMinutes() const {
  const long hours = LeadingLong(zoneHoursText);
  // For example, "14" clamps to 12 and gives 720.
  return static_cast<int>(std::clamp(hours, -12L, 12L)) * 60;
}

void CabinetClock::ApplyTimeZone(ConfigRecord& rec) const {
  rec.clockZoneFlag = zoneFlag ? 1 : 0;
  // The result lies within -720..720, so it fits int16_t.
  rec.clockOffsetMinutes = static_cast<int16_t>(ZoneOffsetMinutes());
}

} // namespace qel
