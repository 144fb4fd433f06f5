// The engine's time-zone table against the C library it stands for: every
// minute around each daylight-saving change of 2000..2036 in four zones, and
// every night of that range computed both ways.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ParisRecord.h"
#include "TempDir.h"
#include "energy/NightTexts.h"
#include "schedule/DaySchedule.h"
#include "schedule/LocalTime.h"
#include "schedule/LocalZone.h"
#include "schedule/ProgramOfDay.h"
#include "schedule/SunTimes.h"
#include "text/Format.h"

namespace qel {
namespace {

constexpr const char* kZones[] = {"Europe/Paris", "America/New_York", "Australia/Sydney", "UTC"};

long Offset(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

// Local noons of the days whose offset differs from the day before, with
// the first day of the range when the zone never changes (UTC).
std::vector<std::time_t> ChangeDays() {
  std::vector<std::time_t> days;
  long previous = Offset(MakeLocalTime(1999, 12, 31, 12));
  for (int d = 0; d < 37 * 366; ++d) {
    const std::time_t noon = MakeLocalTime(2000, 1, 1 + d, 12);
    if (LocalDateOf(noon).year > 2036) break;
    const long offset = Offset(noon);
    if (offset != previous) days.push_back(noon);
    previous = offset;
  }
  if (days.empty()) days.push_back(MakeLocalTime(2016, 3, 27, 12));
  return days;
}

TEST(LocalZone, EveryMinuteAroundTheChangesAgreesWithTheCLibrary) {
  for (const char* name : kZones) {
    SCOPED_TRACE(name);
    qeltest::ScopedTz tz(name);
    LocalZone& zone = LocalZone::Current();
    const std::vector<std::time_t> changes = ChangeDays();
    if (std::string(name) != "UTC") {
      EXPECT_EQ(changes.size(), 74u);
    }
    int failures = 0;
    for (const std::time_t noon : changes) {
      const LocalDate d = LocalDateOf(noon);
      // Instants: every minute from the day before to the day after, every
      // quarter of an hour for two more days on each side.
      const std::time_t from = MakeLocalTime(d.year, d.month, d.day - 1);
      for (std::time_t t = from - 2 * 86400; t < from + 5 * 86400 && failures < 5;
           t += (t >= from && t < from + 3 * 86400) ? 60 : 900) {
        std::tm ref{};
        localtime_r(&t, &ref);
        const LocalFields f = zone.Fields(t);
        const bool fieldsOk = f.year == ref.tm_year + 1900 && f.month == ref.tm_mon + 1 &&
                              f.day == ref.tm_mday && f.hour == ref.tm_hour &&
                              f.minute == ref.tm_min && f.second == ref.tm_sec &&
                              f.weekday == ref.tm_wday;
        const bool offsetOk = zone.StandardOffset(t) == StandardOffset(t);
        if (!fieldsOk || !offsetOk) {
          ++failures;
          ADD_FAILURE() << "instant " << t << (fieldsOk ? "" : " fields")
                        << (offsetOk ? "" : " offset");
        }
      }
      // Local times: every minute of those days, skipped and repeated ones
      // included, and hours past midnight as night starts give them. The
      // C library's previous call is the standard offset of the next noon.
      const std::time_t prime = MakeLocalTime(d.year, d.month, d.day + 1, 12);
      for (int day = d.day - 1; day <= d.day + 1; ++day)
        for (int minute = 0; minute < 27 * 60 && failures < 5; ++minute) {
          const int h = minute / 60, m = minute % 60;
          const std::time_t fast = zone.MakeLocal(d.year, d.month, day, h, m, 0, prime);
          StandardOffset(prime);
          const std::time_t ref = MakeLocalTime(d.year, d.month, day, h, m, 0);
          if (fast != ref) {
            ++failures;
            ADD_FAILURE() << d.year << "-" << d.month << "-" << day << " " << h << ":" << m
                          << " gives " << fast << " instead of " << ref;
          }
        }
    }
  }
}

// One night as the engine computed it before the table, from the C library
// alone.
struct PlainNight {
  std::time_t day, switchOn, nightStart, nightEnd, switchOff;
  std::string from, to, on, start, end, off;
};

PlainNight PlainNightOf(ConfigRecord& rec, std::time_t first, int i, DayProgram& p) {
  const SiteLocation site = SiteLocation::FromRecord(rec);
  const auto context = [&](std::time_t around, LocalDate& date, std::time_t& noon,
                           int32_t& offset) {
    date = LocalDateOf(around);
    noon = MakeLocalTime(date.year, date.month, date.day, 12);
    offset = StandardOffset(noon);
    return ComputeSunTimes(site, date.year, date.month, date.day);
  };
  const auto at = [](std::time_t noon, int32_t offset, double hours, int minutes) {
    return noon + static_cast<int64_t>(std::trunc((hours - 12.0) * 60.0)) * 60 + offset +
           static_cast<int64_t>(minutes) * 60;
  };
  PlainNight n{};
  LocalDate today, next;
  std::time_t noon, nextNoon;
  int32_t offset, nextOffset;
  const SunTimes sun = context(first + i * int64_t{86400} + 43200, today, noon, offset);
  n.day = MakeLocalTime(today.year, today.month, today.day);
  n.switchOn = at(noon, offset, sun.sunset, p.onOffset);
  const SunTimes nextSun = context(noon + 86400, next, nextNoon, nextOffset);
  n.switchOff = at(nextNoon, nextOffset, nextSun.sunrise, p.offOffset);
  const std::time_t rawStart =
      MakeLocalTime(today.year, today.month, today.day, p.nightStart / 60, p.nightStart % 60);
  const std::time_t rawEnd = rawStart + static_cast<int64_t>(p.nightDuration) * 60;
  n.nightStart = rawStart + offset - StandardOffset(rawStart);
  n.nightEnd = rawEnd + offset - StandardOffset(rawEnd);
  std::tm tm{};
  localtime_r(&n.day, &tm);
  n.from = FormatTime("Du %d/%m au ", tm);
  std::tm after{};
  after.tm_year = tm.tm_year, after.tm_mon = tm.tm_mon, after.tm_mday = tm.tm_mday + 1;
  after.tm_hour = 12, after.tm_isdst = -1;
  std::mktime(&after);
  n.to = FormatTime("%d/%m/%y", after);
  n.on = FormatLocalTime("%H:%M", n.switchOn);
  n.start = FormatLocalTime("%H:%M", n.nightStart);
  n.end = FormatLocalTime("%H:%M", n.nightEnd);
  n.off = FormatLocalTime("%H:%M", n.switchOff);
  return n;
}

TEST(LocalZone, EveryNightOfThirtySevenYearsAgreesWithTheCLibrary) {
  // Night starts at midnight, and in the hours that the clock changes skip
  // or repeat in each zone.
  for (const char* name : kZones)
    for (const int nightStart : {1440, 1590, 1620}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(nightStart));
      qeltest::ScopedTz tz(name);
      ConfigRecord rec = qeltest::ParisRecord();
      for (DeviceCycle& c : rec.deviceCycles) {
        qeltest::SetProgram(c.mainProgram, 15, nightStart, 150, -20);
        c.weekendProgram = c.mainProgram;
      }
      const std::time_t first = MakeLocalTime(2000, 1, 1);
      const int n = CalendarDaysBetween(first, MakeLocalTime(2036, 12, 31)) + 1;
      const std::vector<int32_t> special(static_cast<size_t>(n), 0);
      const std::array<int32_t, 12> months{};
      int failures = 0;
      for (int i = 0; i < n && failures < 5; ++i) {
        DaySchedule s;
        s.ComputeNight(rec, first, i, special.data(), months.data());
        const NightTexts t = NightTexts::Of(s);
        const PlainNight p = PlainNightOf(rec, first, i, rec.deviceCycles[0].mainProgram);
        if (s.day != p.day || s.switchOn != p.switchOn || s.nightStart != p.nightStart ||
            s.nightEnd != p.nightEnd || s.switchOff != p.switchOff || t.from != p.from ||
            t.to != p.to || t.switchOn != p.on || t.nightStart != p.start || t.nightEnd != p.end ||
            t.switchOff != p.off) {
          ++failures;
          ADD_FAILURE() << "night " << i << ": " << t.from << t.to << " " << t.switchOn << " "
                        << t.nightStart << " " << t.nightEnd << " " << t.switchOff << " instead of "
                        << p.from << p.to << " " << p.on << " " << p.start << " " << p.end << " "
                        << p.off;
        }
      }
    }
}

} // namespace
} // namespace qel
