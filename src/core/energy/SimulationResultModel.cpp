/*
 * Fills the model the result page shows. Refresh converts the record's header texts from
 * Windows-1252 to UTF-8. A run calls BeginRun, then AddNight for each night, then SetTotals. Each
 * row's background alternates with the night number the caller passes.
 */
#include "energy/SimulationResultModel.h"

#include "energy/NightTexts.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {

std::array<std::string, kSimulationColumns> SimulationResultModel::ColumnTitles() {
  std::array<std::string, kSimulationColumns> titles;
  // The titles are consecutive string resources starting at kSimGridColumnFirst, one per column.
  for (int i = 0; i < kSimulationColumns; ++i)
    titles[static_cast<size_t>(i)] =
        LoadString(res::kSimGridColumnFirst + static_cast<unsigned>(i));
  return titles;
}

void SimulationResultModel::Refresh(const ConfigRecord& rec) {
  title = StrPrintf(LoadString(res::kSimResultTitle), Cp1252ToUtf8(rec.ConfigName()).c_str());
  savedAt = Cp1252ToUtf8(rec.SavedAt());
  cabinetId = Cp1252ToUtf8(rec.CabinetId());
  siteNote = Cp1252ToUtf8(rec.SiteNote());
  commune = Cp1252ToUtf8(rec.Commune());
  deviceName = Cp1252ToUtf8(rec.DeviceName());
}

void SimulationResultModel::BeginRun(std::time_t start, std::time_t end) {
  firstDate = FormatLocalTime("%d/%m/%y", start);
  lastDate = FormatLocalTime("%d/%m/%y", end);
  // Clearing the rows here makes each run replace the previous grid rather than extend it.
  rows_.clear();
}

void SimulationResultModel::AddRow(int n,
                                   const std::array<std::string, kSimulationColumns>& cells) {
  // Cells are stored as given, with no conversion.
  rows_.push_back({cells, RowBackground(n)});
}

void SimulationResultModel::AddNight(int n, const DaySchedule& night) {
  AddNight(n, NightTexts::Of(night));
}

void SimulationResultModel::AddNight(int n, const NightTexts& t) {
  // The from and to texts join into the first cell, and the time texts go in unchanged. Only the
  // program name and the status are converted from Windows-1252.
  rows_.push_back({{t.from + t.to, t.switchOn, t.nightStart, t.nightEnd, t.switchOff,
                    Cp1252ToUtf8(t.program), Cp1252ToUtf8(t.status)},
                   RowBackground(n)});
}

void SimulationResultModel::SetTotals(int litHours, int nightHours) {
  litHoursText = StrPrintf("%d", litHours);
  nightHoursText = StrPrintf("%d", nightHours);
}

} // namespace qel
