#include "energy/NightTexts.h"

#include "schedule/LocalTime.h"
#include "text/Format.h"

namespace qel {

NightTexts NightTexts::Of(const DaySchedule& night) {
  NightTexts t;
  std::tm day{};
  localtime_r(&night.day, &day);
  t.from = FormatTime("Du %d/%m au ", day);
  // The next calendar day, not day + 24 h: a 25-hour autumn day would
  // otherwise name the night's own date.
  std::tm next{};
  next.tm_year = day.tm_year;
  next.tm_mon = day.tm_mon;
  next.tm_mday = day.tm_mday + 1;
  next.tm_hour = 12;
  next.tm_isdst = -1;
  std::mktime(&next);
  t.to = FormatTime("%d/%m/%y", next);
  t.switchOn = FormatLocalTime("%H:%M", night.switchOn);
  t.nightStart = FormatLocalTime("%H:%M", night.nightStart);
  t.nightEnd = FormatLocalTime("%H:%M", night.nightEnd);
  t.switchOff = FormatLocalTime("%H:%M", night.switchOff);
  t.program = night.programName;
  t.status = night.status;
  return t;
}

} // namespace qel
