/*
 * Computes the switch-on, night interval and switch-off instants of one local day from the site's
 * sun times and the program governing that day. ComputeDay uses one program for the whole night.
 * ComputeNight takes the switch-off from the next morning's program and keeps the night interval
 * on the evening's standard-time clock. Both build a DayContext for the day and for the next one,
 * with sun times coming through a per-thread cache of two entries. Both turn sun hours into
 * instants with SwitchTime and finish with SetStatus. Both may write a night start of 0 back into
 * the record as 1440.
 */
#include "schedule/DaySchedule.h"

#include <cmath>

#include "schedule/LocalTime.h"
#include "schedule/LocalZone.h"
#include "schedule/SunTimes.h"
#include "text/Format.h"

namespace qel {
namespace {

// One local day as the switching computation sees it.
struct DayContext {
  LocalDate date;
  // Instant of local 12:00 on the date; switch times are counted from it.
  std::time_t noon = 0;
  int32_t offset = 0; // standard-time offset at noon
  SunTimes sun;
};

bool SameSite(const SiteLocation& a, const SiteLocation& b) {
  // Every latitude and longitude field must match for a cached entry to be reused.
  return a.latDeg == b.latDeg && a.latMin == b.latMin && a.latSec == b.latSec &&
         a.latHemisphere == b.latHemisphere && a.lonDeg == b.lonDeg && a.lonMin == b.lonMin &&
         a.lonSec == b.lonSec && a.lonSide == b.lonSide;
}

// Each day's sunrise serves the night before it and its sunset the night
// after: the last two days computed are kept.
SunTimes SunOfDay(const SiteLocation& site, const LocalDate& date) {
  struct Entry {
    SiteLocation site;
    int year = 0, month = 0, day = 0;
    SunTimes sun;
  };
  // Each thread has its own two entries. When consecutive days are computed, one call's next day
  // is found again as the following call's today.
  thread_local Entry kept[2];
  thread_local int next = 0;
  for (const Entry& e : kept)
    if (e.year == date.year && e.month == date.month && e.day == date.day && SameSite(e.site, site))
      return e.sun;
  Entry& e = kept[next];
  // `next` alternates 0, 1, 0…, so the older entry is overwritten.
  next ^= 1;
  e = {site, date.year, date.month, date.day,
       ComputeSunTimes(site, date.year, date.month, date.day)};
  return e.sun;
}

DayContext MakeContext(LocalZone& zone, const SiteLocation& site, std::time_t around) {
  DayContext c;
  // The local date of `around` decides the day; its noon and the standard offset at that noon
  // follow from it.
  const LocalFields f = zone.Fields(around);
  c.date = {f.year, f.month, f.day, f.weekday};
  c.sun = SunOfDay(site, c.date);
  c.noon = zone.MakeLocal(c.date.year, c.date.month, c.date.day, 12, 0, 0);
  c.offset = zone.StandardOffset(c.noon);
  return c;
}

std::time_t SwitchTime(const DayContext& c, double sunHours, int offsetMinutes) {
  // Sun hours are counted from noon in whole minutes, truncated toward zero. A sunrise of 5.97 h
  // gives (5.97 - 12) × 60 = -361.8, kept as -361; a sunset of 19.5 h gives 450. The standard
  // offset and the program's offset minutes are then added.
  const auto minutes = static_cast<int64_t>(std::trunc((sunHours - 12.0) * 60.0));
  return c.noon + minutes * 60 + c.offset + static_cast<int64_t>(offsetMinutes) * 60;
}

DayProgram& CycleProgram(ConfigRecord& rec, int cycle, int weekday) {
  // An out-of-range cycle falls back to cycle 0.
  if (cycle < 0 || cycle >= kDeviceCycleCount) cycle = 0;
  DeviceCycle& c = rec.deviceCycles[cycle];
  // Weekday 0 is Sunday. A nonzero main-day flag selects the main program, otherwise the week-end
  // one.
  return c.mainDays[weekday] != 0 ? c.mainProgram : c.weekendProgram;
}

// `after` is the day after `date`, whose standard offset was the last
// thing computed.
std::time_t NightStartOn(LocalZone& zone, const LocalDate& date, DayProgram& program,
                         const DayContext& after) {
  // 0 is rewritten as 1440 inside the program itself, so the record changes.
  if (program.nightStart == 0) program.nightStart = 1440;
  // 1440 gives hour 24, minute 0. The next day's noon is passed along with the date.
  return zone.MakeLocal(date.year, date.month, date.day, program.nightStart / 60,
                        program.nightStart % 60, 0, after.noon);
}

void SetStatus(DaySchedule& s) {
  // The day is coherent only when switch-on ≤ night start ≤ night end ≤ switch-off; equal instants
  // pass.
  const bool ok =
      s.switchOn <= s.nightStart && s.nightStart <= s.nightEnd && s.nightEnd <= s.switchOff;
  s.status = ok ? "" : kIncoherenceAnsi;
}

} // namespace

void DaySchedule::ComputeDay(ConfigRecord& rec, std::time_t start, int dayIndex,
                             const int32_t* specialOfDay, const int32_t* monthCycle) {
  LocalZone& zone = LocalZone::Current();
  const SiteLocation site = SiteLocation::FromRecord(rec);
  // The probe is half a day (43200 s) past start plus dayIndex whole days, and its local date is
  // the day computed.
  const DayContext today = MakeContext(zone, site, start + dayIndex * int64_t{86400} + 43200);
  day = zone.MakeLocal(today.date.year, today.date.month, today.date.day, 0, 0, 0, today.noon);

  const int32_t k = specialOfDay[dayIndex];
  // A special program 1..kSpecialProgramCount wins over the cycle of the month; monthCycle is
  // indexed by month - 1.
  DayProgram& program =
      (k >= 1 && k <= kSpecialProgramCount)
          ? rec.specialPrograms[k - 1]
          : CycleProgram(rec, monthCycle[today.date.month - 1], today.date.weekday);
  // Raw Windows-1252 bytes of the field.
  programName = FieldText(program.name, sizeof program.name);

  // Switch-on uses today's sunset and switch-off the next day's sunrise, both with this single
  // program's offsets.
  switchOn = SwitchTime(today, today.sun.sunset, program.onOffset);
  const DayContext next = MakeContext(zone, site, today.noon + 86400);
  switchOff = SwitchTime(next, next.sun.sunrise, program.offOffset);

  nightStart = NightStartOn(zone, today.date, program, next);
  // Night duration is in minutes.
  nightEnd = nightStart + static_cast<int64_t>(program.nightDuration) * 60;
  SetStatus(*this);
}

void DaySchedule::ComputeNight(ConfigRecord& rec, std::time_t start, int dayIndex,
                               const int32_t* specialOfDay, const int32_t* monthCycle) {
  LocalZone& zone = LocalZone::Current();
  const SiteLocation site = SiteLocation::FromRecord(rec);
  const DayContext today = MakeContext(zone, site, start + dayIndex * int64_t{86400} + 43200);
  day = zone.MakeLocal(today.date.year, today.date.month, today.date.day, 0, 0, 0, today.noon);

  const int32_t k = specialOfDay[dayIndex];
  DayProgram* evening = nullptr;
  const DayProgram* morning = nullptr;
  // A special program k below kSpecialProgramCount takes its morning from special program k + 1.
  // The last special program, like a day without one, falls back to the cycle.
  if (k >= 1 && k <= kSpecialProgramCount - 1) {
    evening = &rec.specialPrograms[k - 1];
    morning = &rec.specialPrograms[k];
  } else {
    const int cycle = monthCycle[today.date.month - 1];
    evening = &CycleProgram(rec, cycle, today.date.weekday);
    // The morning follows the next weekday within the same month's cycle: Saturday (6) is followed
    // by Sunday (0), even when the next day is in another month.
    morning = &CycleProgram(rec, cycle, (today.date.weekday + 1) % 7);
  }
  programName = FieldText(evening->name, sizeof evening->name);

  switchOn = SwitchTime(today, today.sun.sunset, evening->onOffset);
  const DayContext next = MakeContext(zone, site, today.noon + 86400);
  switchOff = SwitchTime(next, next.sun.sunrise, morning->offOffset);

  const std::time_t rawStart = NightStartOn(zone, today.date, *evening, next);
  const std::time_t rawEnd = rawStart + static_cast<int64_t>(evening->nightDuration) * 60;
  // Each end is shifted by the difference between the evening's standard offset and the standard
  // offset at that end, so it is unchanged when the two agree.
  nightStart = rawStart + today.offset - zone.StandardOffset(rawStart);
  nightEnd = rawEnd + today.offset - zone.StandardOffset(rawEnd);
  SetStatus(*this);
}

} // namespace qel
