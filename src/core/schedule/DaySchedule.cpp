#include "schedule/DaySchedule.h"

#include <cmath>

#include "schedule/LocalTime.h"
#include "schedule/SunTimes.h"
#include "text/Format.h"

namespace qel {
namespace {

// One local day as the switching computation sees it.
struct DayContext {
  LocalDate date;
  std::time_t noon = 0;
  int32_t offset = 0; // standard-time offset at noon
  SunTimes sun;
};

DayContext MakeContext(const SiteLocation& site, std::time_t around) {
  DayContext c;
  c.date = LocalDateOf(around);
  c.sun = ComputeSunTimes(site, c.date.year, c.date.month, c.date.day);
  c.noon = MakeLocalTime(c.date.year, c.date.month, c.date.day, 12);
  c.offset = StandardOffset(c.noon);
  return c;
}

std::time_t SwitchTime(const DayContext& c, double sunHours, int offsetMinutes) {
  const auto minutes = static_cast<int64_t>(std::trunc((sunHours - 12.0) * 60.0));
  return c.noon + minutes * 60 + c.offset + static_cast<int64_t>(offsetMinutes) * 60;
}

DayProgram& CycleProgram(ConfigRecord& rec, int cycle, int weekday) {
  if (cycle < 0 || cycle >= kDeviceCycleCount) cycle = 0;
  DeviceCycle& c = rec.deviceCycles[cycle];
  return c.mainDays[weekday] != 0 ? c.mainProgram : c.weekendProgram;
}

std::time_t NightStartOn(const LocalDate& date, DayProgram& program) {
  if (program.nightStart == 0) program.nightStart = 1440;
  return MakeLocalTime(date.year, date.month, date.day, program.nightStart / 60,
                       program.nightStart % 60, 0);
}

void SetStatus(DaySchedule& s) {
  const bool ok =
      s.switchOn <= s.nightStart && s.nightStart <= s.nightEnd && s.nightEnd <= s.switchOff;
  s.status = ok ? "" : kIncoherenceAnsi;
}

} // namespace

void DaySchedule::ComputeDay(ConfigRecord& rec, std::time_t start, int dayIndex,
                             const int32_t* specialOfDay, const int32_t* monthCycle) {
  const SiteLocation site = SiteLocation::FromRecord(rec);
  const DayContext today = MakeContext(site, start + dayIndex * int64_t{86400} + 43200);
  day = MakeLocalTime(today.date.year, today.date.month, today.date.day);

  const int32_t k = specialOfDay[dayIndex];
  DayProgram& program =
      (k >= 1 && k <= kSpecialProgramCount)
          ? rec.specialPrograms[k - 1]
          : CycleProgram(rec, monthCycle[today.date.month - 1], today.date.weekday);
  programName = FieldText(program.name, sizeof program.name);

  switchOn = SwitchTime(today, today.sun.sunset, program.onOffset);
  const DayContext next = MakeContext(site, today.noon + 86400);
  switchOff = SwitchTime(next, next.sun.sunrise, program.offOffset);

  nightStart = NightStartOn(today.date, program);
  nightEnd = nightStart + static_cast<int64_t>(program.nightDuration) * 60;
  SetStatus(*this);
}

void DaySchedule::ComputeNight(ConfigRecord& rec, std::time_t start, int dayIndex,
                               const int32_t* specialOfDay, const int32_t* monthCycle) {
  const SiteLocation site = SiteLocation::FromRecord(rec);
  const DayContext today = MakeContext(site, start + dayIndex * int64_t{86400} + 43200);
  day = MakeLocalTime(today.date.year, today.date.month, today.date.day);

  const int32_t k = specialOfDay[dayIndex];
  DayProgram* evening = nullptr;
  const DayProgram* morning = nullptr;
  if (k >= 1 && k <= kSpecialProgramCount - 1) {
    evening = &rec.specialPrograms[k - 1];
    morning = &rec.specialPrograms[k];
  } else {
    const int cycle = monthCycle[today.date.month - 1];
    evening = &CycleProgram(rec, cycle, today.date.weekday);
    morning = &CycleProgram(rec, cycle, (today.date.weekday + 1) % 7);
  }
  programName = FieldText(evening->name, sizeof evening->name);

  switchOn = SwitchTime(today, today.sun.sunset, evening->onOffset);
  const DayContext next = MakeContext(site, today.noon + 86400);
  switchOff = SwitchTime(next, next.sun.sunrise, morning->offOffset);

  const std::time_t rawStart = NightStartOn(today.date, *evening);
  const std::time_t rawEnd = rawStart + static_cast<int64_t>(evening->nightDuration) * 60;
  nightStart = rawStart + today.offset - StandardOffset(rawStart);
  nightEnd = rawEnd + today.offset - StandardOffset(rawEnd);
  SetStatus(*this);
}

} // namespace qel
