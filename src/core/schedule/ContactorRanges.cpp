/*
 * Edits a working copy of one contactor program: its dated ranges, its name, colour and active
 * flag, and the mode shared by all contactor programs. Open copies these out of the record.
 * Select, Add, Delete and MakeEveryYear change only the copy and the selection. Ok checks the name
 * and the overlaps, then writes everything back into the record's period slots. The selection is
 * an index into the list or -1, and each list method keeps it so. Dates are compared by local
 * calendar day, except in the overlap test, which counts whole UTC days.
 */
#include "schedule/ContactorRanges.h"

#include <algorithm>

#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "schedule/CycleProperties.h"
#include "schedule/LocalTime.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {
namespace {

bool SameDay(std::time_t a, std::time_t b) {
  return CalendarDaysBetween(a, b) == 0;
}

// The same day and month in `year`.
std::time_t InYear(std::time_t t, int year) {
  // Through mktime, a 29 February moved into a non-leap year comes out as 1 March.
  const LocalDate d = LocalDateOf(t);
  return MakeLocalTime(year, d.month, d.day);
}

} // namespace

int64_t RangeDayNumber(std::time_t t) {
  // Plain integer division of the epoch seconds, so the number changes at 00:00 UTC: 86399 gives 0
  // and 86400 gives 1. A local midnight east of UTC falls on the previous UTC day.
  return static_cast<int64_t>(t) / 3600 / 24;
}

void ContactorRanges::Open(const ConfigRecord& rec, int program) {
  program_ = program;
  // `program` is 1-based.
  const ContactorProgram& p = rec.contactorPrograms[program - 1];
  name = Cp1252ToUtf8(FieldText(p.name, sizeof p.name));
  colour = p.colour;
  contactorMode = rec.contactorMode != 0;
  active = false;
  entries_.clear();
  for (const ContactorPeriod& c : rec.contactorPeriods) {
    if (c.program != program) continue;
    // Active is set by any period of the program with an activation date, including periods
    // skipped below for having no start date.
    active = active || c.activeDate != 0;
    if (c.startDate == 0) continue;
    const ContactorRange e{static_cast<std::time_t>(c.startDate),
                           static_cast<std::time_t>(c.endDate), c.everyYear != 0};
    // Each entry goes before the first one whose every-year flag is at least its own and whose
    // start is no earlier. If there is none, it is appended.
    const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const ContactorRange& o) {
      return o.everyYear >= e.everyYear && o.start >= e.start;
    });
    entries_.insert(at, e);
  }
  // The first range is selected, or none (-1) when the list is empty.
  selection_ = entries_.empty() ? -1 : 0;
}

std::string ContactorRanges::Label(const ContactorRange& r) {
  if (r.everyYear) {
    // Every-year ranges show day and month only, with the every-year suffix after the end.
    const std::string end = FormatLocalTime("%d/%m ", r.end) + LoadString(res::kEveryYearSuffix);
    return StrPrintf("%s - %s", FormatLocalTime("%d/%m", r.start).c_str(), end.c_str());
  }
  return StrPrintf("%s - %s", FormatLocalTime("%d/%m/%y", r.start).c_str(),
                   FormatLocalTime("%d/%m/%y", r.end).c_str());
}

void ContactorRanges::Select(int index) {
  selection_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
}

bool ContactorRanges::CanAdd(std::time_t start, std::time_t end) const {
  // Accepted when the end falls on the start's local day or later; the clock time is ignored.
  return CalendarDaysBetween(start, end) >= 0;
}

bool ContactorRanges::Add(std::time_t start, std::time_t end) {
  if (!CanAdd(start, end)) return false;
  const int year = LocalDateOf(start).year;
  for (const ContactorRange& e : entries_) {
    // Every-year entries are moved into the start's year before comparing, so an every-year 01/06
    // - 30/06 matches a new 01/06/26 - 30/06/26. Ranges that only overlap are accepted.
    const std::time_t first = e.everyYear ? InYear(e.start, year) : e.start;
    const std::time_t last = e.everyYear ? InYear(e.end, year) : e.end;
    if (SameDay(first, start) && SameDay(last, end)) return false;
  }
  // Both ends are stored as local midnights, never as every-year. The new range is appended and
  // selected.
  entries_.push_back({LocalMidnight(start), LocalMidnight(end), false});
  selection_ = static_cast<int>(entries_.size()) - 1;
  return true;
}

void ContactorRanges::Delete() {
  if (selection_ < 0) return;
  entries_.erase(entries_.begin() + selection_);
  // Removing the last entry moves the selection to the one before it; emptying the list leaves -1.
  if (selection_ >= static_cast<int>(entries_.size())) --selection_;
}

bool ContactorRanges::CanMakeEveryYear() const {
  return selection_ >= 0 && !entries_[static_cast<size_t>(selection_)].everyYear;
}

void ContactorRanges::MakeEveryYear() {
  if (CanMakeEveryYear()) entries_[static_cast<size_t>(selection_)].everyYear = true;
}

bool ContactorRanges::Ok(ConfigRecord& rec) {
  // Leading blanks are dropped before the conversion to Windows-1252, so a name made only of
  // blanks is refused.
  const std::string ansi = Utf8ToCp1252(TrimLeadingBlanks(name));
  if (ansi.empty()) {
    ShowMessage(LoadString(res::kEmptyProgramName), MessageIcon::Warning);
    return false;
  }
  for (const ContactorRange& r : entries_) {
    for (const ContactorPeriod& c : rec.contactorPeriods) {
      // Every period of another program counts, active or not. Two ranges overlap when they share
      // a UTC day, with both ends included. Every-year ranges are compared on their stored dates
      // only.
      if (c.program <= 0 || c.program == program_) continue;
      if (RangeDayNumber(c.endDate) >= RangeDayNumber(r.start) &&
          RangeDayNumber(c.startDate) <= RangeDayNumber(r.end)) {
        ShowMessage(kContactorOverlapMessage, MessageIcon::Warning);
        return false;
      }
    }
  }
  ContactorProgram& p = rec.contactorPrograms[program_ - 1];
  p.colour = colour;
  CopyField(p.name, sizeof p.name, ansi.c_str(), sizeof p.name - 1);
  // The name is read back from the field, so the dialog shows it as stored, cut to the field's
  // size.
  name = Cp1252ToUtf8(FieldText(p.name, sizeof p.name));
  // Slots of this program and free slots are emptied before refilling, so ranges deleted in the
  // dialog leave the record.
  for (ContactorPeriod& c : rec.contactorPeriods)
    if (c.program == program_ || c.program == 0) c = ContactorPeriod{};
  // Ranges fill the free slots in order. Once all kContactorPeriodCount slots are taken, the
  // remaining ranges are not stored.
  size_t slot = 0;
  for (const ContactorRange& r : entries_) {
    while (slot < kContactorPeriodCount && rec.contactorPeriods[slot].program != 0)
      ++slot;
    if (slot == kContactorPeriodCount) break;
    ContactorPeriod& c = rec.contactorPeriods[slot];
    c.program = static_cast<int16_t>(program_);
    c.startDate = static_cast<uint32_t>(r.start);
    c.endDate = static_cast<uint32_t>(r.end);
    c.everyYear = r.everyYear ? 1 : 0;
    // The active box is stored in each period as its start date, or 0 when inactive.
    c.activeDate = active ? c.startDate : 0;
  }
  rec.SetContactorMode(contactorMode ? 1 : 0);
  // The option bit follows whether any period of any contactor program is active after the write.
  const bool inUse = std::any_of(std::begin(rec.contactorPeriods), std::end(rec.contactorPeriods),
                                 [](const ContactorPeriod& c) { return c.activeDate != 0; });
  if (inUse)
    rec.SetOptionBit0();
  else
    rec.ClearOptionBit0();
  return true;
}

} // namespace qel
