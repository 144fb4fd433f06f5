#include "energy/NightTexts.h"

#include "schedule/LocalZone.h"

namespace qel {
namespace {

void Two(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + v / 10 % 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// "%H:%M" of t.
std::string HourMinute(LocalZone& zone, std::time_t t) {
  const LocalFields f = zone.Fields(t);
  std::string s;
  s.reserve(5);
  Two(s, f.hour);
  s.push_back(':');
  Two(s, f.minute);
  return s;
}

} // namespace

NightTexts NightTexts::Of(const DaySchedule& night) {
  LocalZone& zone = LocalZone::Current();
  NightTexts t;
  const LocalFields day = zone.Fields(night.day);
  t.from = "Du ";
  Two(t.from, day.day);
  t.from.push_back('/');
  Two(t.from, day.month);
  t.from += " au ";
  // The next calendar day, not day + 24 h: a 25-hour autumn day would
  // otherwise name the night's own date.
  const LocalFields next = zone.Fields(zone.MakeLocal(day.year, day.month, day.day + 1, 12, 0, 0));
  Two(t.to, next.day);
  t.to.push_back('/');
  Two(t.to, next.month);
  t.to.push_back('/');
  Two(t.to, (next.year % 100 + 100) % 100); // strftime's %y
  t.switchOn = HourMinute(zone, night.switchOn);
  t.nightStart = HourMinute(zone, night.nightStart);
  t.nightEnd = HourMinute(zone, night.nightEnd);
  t.switchOff = HourMinute(zone, night.switchOff);
  t.program = night.programName;
  t.status = night.status;
  return t;
}

} // namespace qel
