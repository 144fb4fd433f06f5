#pragma once
// What the simulation result page shows: the configuration's header, the
// dates of the last run, one grid row per night and the two totals. Texts
// are UTF-8, ready for the widgets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigRecord.h"
#include "schedule/DaySchedule.h"

namespace qel {

struct NightTexts;

// COLORREF (0x00BBGGRR) of an RGB triple.
constexpr uint32_t Colorref(int r, int g, int b) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

inline constexpr int kSimulationColumns = 7;
inline constexpr uint32_t kSimulationOddRowColour = Colorref(192, 190, 189);
inline constexpr uint32_t kSimulationEvenRowColour = Colorref(203, 201, 198);
inline constexpr uint32_t kSimulationPageColour = Colorref(203, 201, 198);
inline constexpr uint32_t kSimulationStatusTextColour = Colorref(255, 0, 0);

struct SimulationRow {
  std::array<std::string, kSimulationColumns> cells;
  uint32_t background = kSimulationOddRowColour;
};

class SimulationResultModel {
public:
  // Background of the row of night n (1 for the first night).
  static uint32_t RowBackground(int n) {
    return n % 2 ? kSimulationOddRowColour : kSimulationEvenRowColour;
  }
  // Titles of the grid's header row.
  static std::array<std::string, kSimulationColumns> ColumnTitles();

  // Header texts from the record, on every update of the document's views.
  void Refresh(const ConfigRecord& rec);

  // Set by a run.
  void BeginRun(std::time_t start, std::time_t end);
  void AddRow(int n, const std::array<std::string, kSimulationColumns>& cells);
  void AddNight(int n, const DaySchedule& night);
  void AddNight(int n, const NightTexts& texts);
  void SetTotals(int litHours, int nightHours);

  const std::vector<SimulationRow>& Rows() const { return rows_; }

  std::string title; // resource 209 with configName
  std::string savedAt, cabinetId, siteNote, commune, deviceName;
  std::string firstDate, lastDate; // "%d/%m/%y" of the last run
  std::string litHoursText, nightHoursText;

private:
  std::vector<SimulationRow> rows_;
};

} // namespace qel
