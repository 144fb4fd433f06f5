/*
 * Edits the dates of one special program. Open reads its name, colour and dates out of the
 * record's device periods. The list methods keep single and yearly dates ordered and the selection
 * within range, and Ok writes everything back. Changes stay in the object until Ok, and a refused
 * Ok leaves the record untouched.
 */
#include "schedule/SpecialProgramDates.h"

#include <algorithm>

#include "config/Defaults.h"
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

} // namespace

uint32_t SpecialProgramDates::DefaultColour(int program) {
  // program is 1-based, so entry program - 1 is read.
  return kSpecialProgramColours[program - 1];
}

void SpecialProgramDates::Open(const ConfigRecord& rec, int program) {
  program_ = program;
  const SpecialProgram& p = rec.specialPrograms[program - 1];
  name = Cp1252ToUtf8(FieldText(p.name, sizeof p.name));
  colour = p.colour;
  active = false;
  entries_.clear();
  for (const DevicePeriod& d : rec.devicePeriods) {
    if (d.program != program) continue;
    // The box is ticked when any of the program's periods carries an active date; Ok gives all
    // dates the same choice.
    active = active || d.activeDate != 0;
    if (d.date != 0) InsertLoaded({static_cast<std::time_t>(d.date), d.everyYear != 0});
  }
  selection_ = entries_.empty() ? -1 : 0;
}

void SpecialProgramDates::InsertLoaded(const SpecialDate& e) {
  // Goes before the first entry whose yearly flag and date are both at least the new one's, so a
  // single date goes before the first later date of either kind.
  const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const SpecialDate& o) {
    return o.everyYear >= e.everyYear && o.date >= e.date;
  });
  entries_.insert(at, e);
}

std::string SpecialProgramDates::Label(const SpecialDate& e) {
  const LocalDate d = LocalDateOf(e.date);
  if (e.everyYear)
    return StrPrintf("%02d/%02d %s", d.day, d.month, LoadString(res::kEveryYearSuffix));
  return StrPrintf("%02d/%02d/%04d", d.day, d.month, d.year);
}

void SpecialProgramDates::Select(int index) {
  selection_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
}

bool SpecialProgramDates::CanAdd(std::time_t picked) const {
  // Compares whole calendar days, year included, so a yearly entry from another year does not
  // block the pick.
  return std::none_of(entries_.begin(), entries_.end(),
                      [&](const SpecialDate& e) { return SameDay(e.date, picked); });
}

bool SpecialProgramDates::Add(std::time_t picked) {
  if (!CanAdd(picked)) return false;
  const SpecialDate entry{LocalMidnight(picked), false};
  const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const SpecialDate& o) {
    // Yearly entries are passed over: the new single date goes before the first later single date,
    // or at the end.
    return !o.everyYear && o.date >= entry.date;
  });
  // The insertion may move the list: begin() is read after it.
  const auto inserted = entries_.insert(at, entry);
  selection_ = static_cast<int>(inserted - entries_.begin());
  return true;
}

void SpecialProgramDates::Delete() {
  if (selection_ < 0) return;
  entries_.erase(entries_.begin() + selection_);
  // Deleting the last entry moves the selection up by one; deleting the only entry leaves -1.
  if (selection_ >= static_cast<int>(entries_.size())) --selection_;
}

bool SpecialProgramDates::CanMakeEveryYear() const {
  return selection_ >= 0 && !entries_[static_cast<size_t>(selection_)].everyYear;
}

void SpecialProgramDates::MakeEveryYear() {
  if (!CanMakeEveryYear()) return;
  SpecialDate e = entries_[static_cast<size_t>(selection_)];
  e.everyYear = true;
  entries_.erase(entries_.begin() + selection_);
  // The entry is taken out and put back before the first later yearly entry, or at the end; the
  // selection follows it.
  const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const SpecialDate& o) {
    return o.everyYear && o.date >= e.date;
  });
  const auto inserted = entries_.insert(at, e);
  selection_ = static_cast<int>(inserted - entries_.begin());
}

bool SpecialProgramDates::Ok(ConfigRecord& rec) {
  // Characters outside Windows-1252 become '?', so only a blank name is refused.
  const std::string ansi = Utf8ToCp1252(TrimLeadingBlanks(name));
  if (ansi.empty()) {
    ShowMessage(LoadString(res::kEmptyProgramName), MessageIcon::Warning);
    return false;
  }
  SpecialProgram& p = rec.specialPrograms[program_ - 1];
  p.colour = colour;
  CopyField(p.name, sizeof p.name, ansi.c_str(), sizeof p.name - 1);
  // Read back so the dialog shows the name as stored, cut to the field's size.
  name = Cp1252ToUtf8(FieldText(p.name, sizeof p.name));
  // Every period of this program is cleared first; the dates then fill, in list order, the slots
  // whose program is 0, and stop once none is left.
  for (DevicePeriod& d : rec.devicePeriods)
    if (d.program == program_) d = DevicePeriod{};
  size_t slot = 0;
  for (const SpecialDate& e : entries_) {
    while (slot < kDevicePeriodCount && rec.devicePeriods[slot].program != 0)
      ++slot;
    if (slot == kDevicePeriodCount) break;
    DevicePeriod& d = rec.devicePeriods[slot];
    d.program = static_cast<int16_t>(program_);
    d.date = static_cast<uint32_t>(e.date);
    d.everyYear = e.everyYear ? 1 : 0;
    // The active box applies to all dates: each gets its own date as active date, or 0.
    d.activeDate = active ? d.date : 0;
  }
  return true;
}

} // namespace qel
