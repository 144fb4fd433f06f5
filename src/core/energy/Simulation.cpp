/*
 * Runs the simulation night by night. Both dates are reduced to local midnights, and the export
 * file is opened before the nights or totals change. Each night is then computed from the record
 * and turned once into texts that go both to the file and to the result model, and its times are
 * added to the lit and night totals. Without a result model no night is computed, and the file
 * gets only its header.
 */
#include "energy/Simulation.h"

#include <algorithm>

#include "energy/NightTexts.h"
#include "energy/SimulationExport.h"
#include "platform/UserInterface.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"

namespace qel {

// Overlap of [nightStart, nightEnd] with [switchOn, switchOff]: lit 18:00–07:00 and night
// 23:00–05:00 give 6 h; disjoint intervals give a negative difference, clamped to 0.
int64_t NightOverlapSeconds(const DaySchedule& night) {
  const int64_t overlap = static_cast<int64_t>(std::min(night.switchOff, night.nightEnd)) -
                          static_cast<int64_t>(std::max(night.switchOn, night.nightStart));
  return std::max<int64_t>(overlap, 0);
}

SimulationOutcome Simulation::Run(std::time_t startPicked, std::time_t endPicked,
                                  const std::string& exportPath, SimulationResultModel* result,
                                  const std::function<void(int)>& progress) {
  const std::time_t start = LocalMidnight(startPicked);
  const std::time_t end = LocalMidnight(endPicked);
  const int n = CalendarDaysBetween(start, end) + 1;
  // An end before the start gives n <= 0 and returns before error_, nights_ or the file are
  // touched.
  if (n <= 0) return SimulationOutcome::EmptyRange;

  error_.clear();
  SimulationExportFile file;
  if (!file.Create(exportPath, &error_)) {
    ShowMessage(error_, MessageIcon::Error);
    return SimulationOutcome::ExportFailed;
  }

  nights_.assign(static_cast<size_t>(n), DaySchedule{});
  lit_ = 0;
  night_ = 0;
  std::vector<int32_t> days = BuildSpecialProgramDays(rec_, start, end, n);
  const auto months = BuildMonthCycles(rec_);

  file.WriteHeader(rec_, start, end);
  if (result) {
    result->BeginRun(start, end);
    for (int i = 0; i < n; ++i) {
      DaySchedule& night = nights_[static_cast<size_t>(i)];
      night.ComputeNight(rec_, start, i, days.data(), months.data());
      const NightTexts texts = NightTexts::Of(night);
      file.WriteNight(texts);
      result->AddNight(i + 1, texts);
      // Lit time is switch-off minus switch-on, summed in 64 bits over the whole range.
      lit_ += static_cast<int64_t>(night.switchOff) - night.switchOn;
      night_ += NightOverlapSeconds(night);
      // Percent after night i: with n = 3 it reports 33, 66, then 100; the 64-bit product keeps
      // large n from overflowing.
      if (progress) progress(static_cast<int>((static_cast<int64_t>(i) + 1) * 100 / n));
    }
    result->SetTotals(LitHours(), NightHours());
  }
  // A failed close is shown, but the run still reports Done.
  if (!file.Close(&error_)) ShowMessage(error_, MessageIcon::Error);
  return SimulationOutcome::Done;
}

} // namespace qel
