/*
 * Builds the year calendars and the program buttons from the record. Each table maps month and day
 * to a program number, and later active periods overwrite earlier ones on the same day. The colour
 * functions then read a table together with the record, and the button functions map button keys
 * onto cycles, special programs and contactor programs.
 */
#include "schedule/PeriodCalendar.h"

#include <algorithm>

#include "schedule/CycleProperties.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {
namespace {

// Record names are fixed-width Windows-1252 fields. The buttons need UTF-8.
std::string NameOf(const char* field, size_t size) {
  return Cp1252ToUtf8(FieldText(field, size));
}

// A day count of t's local date, so that ranges are walked by calendar day.
int64_t LocalDayNumber(std::time_t t) {
  const LocalDate d = LocalDateOf(t);
  return DaysFromCivil(d.year, d.month, d.day);
}

} // namespace

DayTable DeviceDayTable(const ConfigRecord& rec, int year) {
  DayTable table{};
  for (const DevicePeriod& p : rec.devicePeriods) {
    if (p.activeDate == 0) continue;
    const LocalDate d = LocalDateOf(p.date);
    if (p.everyYear == 0 && d.year != year) continue;
    // A yearly period is placed by month and day in any year. A yearly 29 February in a non-leap
    // year is filtered out by the day check of DeviceDayColour.
    table[d.month - 1][d.day - 1] = p.program;
  }
  return table;
}

std::optional<uint32_t> DeviceDayColour(const ConfigRecord& rec, const DayTable& table, int year,
                                        int month, int day) {
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  const int special = table[month - 1][day - 1];
  // A special program outranks the month's cycle. Otherwise the weekday (Sunday = 0) picks the
  // cycle's main or week-end colour.
  if (special >= 1 && special <= kSpecialProgramCount)
    return rec.specialPrograms[special - 1].colour;
  const auto months = BuildMonthCycles(rec);
  const DeviceCycle& c = rec.deviceCycles[months[month - 1]];
  const int weekday = CivilFromDays(DaysFromCivil(year, month, day)).weekday;
  return c.mainDays[weekday] != 0 ? c.mainProgram.colour : c.weekendProgram.colour;
}

DayTable ContactorDayTable(const ConfigRecord& rec, int year) {
  DayTable table{};
  const int64_t yearFirst = DaysFromCivil(year, 1, 1);
  const int64_t yearLast = DaysFromCivil(year, 12, 31);
  for (const ContactorPeriod& p : rec.contactorPeriods) {
    if (p.activeDate == 0) continue;
    // Calendar days, not steps of 24 hours: a daylight-saving change inside
    // the range must neither skip nor repeat a day.
    int64_t first = LocalDayNumber(p.startDate);
    int64_t last = LocalDayNumber(p.endDate);
    // One-off ranges are clipped to the shown year. A range lying wholly outside that year ends
    // with first greater than last, so the loop marks nothing.
    if (p.everyYear == 0) {
      first = std::max(first, yearFirst);
      last = std::min(last, yearLast);
    } else {
      last = std::min(last, first + 366); // a longer range marks every day alike
    }
    // Only month and day are kept. For example, a yearly range from 20 December to 10 January
    // marks 20 to 31 December and 1 to 10 January of any shown year.
    for (int64_t day = first; day <= last; ++day) {
      const LocalDate d = CivilFromDays(day);
      table[d.month - 1][d.day - 1] = p.program;
    }
  }
  return table;
}

std::optional<uint32_t> ContactorDayColour(const ConfigRecord& rec, const DayTable& table, int year,
                                           int month, int day) {
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  const int program = table[month - 1][day - 1];
  // Program 0 or any number out of range means no colour.
  if (program < 1 || program > kContactorProgramCount) return std::nullopt;
  return rec.contactorPrograms[program - 1].colour;
}

bool SpecialProgramInUse(const ConfigRecord& rec, int program) {
  return std::any_of(
      std::begin(rec.devicePeriods), std::end(rec.devicePeriods),
      [&](const DevicePeriod& p) { return p.activeDate != 0 && p.program == program; });
}

bool ContactorProgramInUse(const ConfigRecord& rec, int program) {
  return std::any_of(
      std::begin(rec.contactorPeriods), std::end(rec.contactorPeriods),
      [&](const ContactorPeriod& p) { return p.activeDate != 0 && p.program == program; });
}

std::optional<ProgramButton> DeviceProgramButton(const ConfigRecord& rec, int k) {
  ProgramButton b;
  // Even keys are main programs and odd keys are week-end programs. A cycle not in use shows its
  // buttons in the unused colour.
  if (k >= 0 && k < 2 * kDeviceCycleCount) {
    const DeviceCycle& c = rec.deviceCycles[k / 2];
    const std::string name = NameOf(c.name, sizeof c.name);
    const bool main = k % 2 == 0;
    b.label = main ? name : StrPrintf("WE/%s", name.c_str());
    const uint32_t colour = main ? c.mainProgram.colour : c.weekendProgram.colour;
    b.colour = c.inUse != 0 ? colour : kUnusedProgramColour;
    return b;
  }
  // Keys 16 and up are 1-based special programs, n = k - 15. Keys between the cycle buttons and 16
  // give nothing.
  if (k >= 16 && k < 16 + kSpecialProgramCount) {
    const int n = k - 15;
    const SpecialProgram& p = rec.specialPrograms[n - 1];
    b.label = NameOf(p.name, sizeof p.name);
    b.colour = SpecialProgramInUse(rec, n) ? p.colour : kUnusedProgramColour;
    return b;
  }
  return std::nullopt;
}

DayProgram* DeviceProgramOfButton(ConfigRecord& rec, int k) {
  if (k >= 0 && k < 2 * kDeviceCycleCount) {
    DeviceCycle& c = rec.deviceCycles[k / 2];
    return k % 2 == 0 ? &c.mainProgram : &c.weekendProgram;
  }
  // k - 16 is the same 0-based index as n - 1 in DeviceProgramButton.
  if (k >= 16 && k < 16 + kSpecialProgramCount) return &rec.specialPrograms[k - 16];
  return nullptr;
}

ProgramButton ContactorProgramButton(const ConfigRecord& rec, int program) {
  const ContactorProgram& p = rec.contactorPrograms[program - 1];
  ProgramButton b;
  b.label = NameOf(p.name, sizeof p.name);
  b.enabled = ContactorProgramInUse(rec, program);
  b.colour = b.enabled ? p.colour : kUnusedProgramColour;
  return b;
}

void YearSelector::Set(int year) {
  // Stepping past either end stays at that end.
  year_ = std::clamp(year, kFirstYear, kLastYear);
}

} // namespace qel
