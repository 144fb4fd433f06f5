#pragma once
// Page 14, the simulation results: the configuration's header, the dates of
// the last run, the grid of nights with its chart, the two totals, and the
// grid's export as a spreadsheet file. The run itself is page 13's.
#include <map>
#include <vector>

#include "energy/SimulationResultModel.h"
#include "pages/Page.h"
#include "schedule/DaySchedule.h"

class QLabel;
class QPushButton;
class QGroupBox;
class QTableView;

namespace qelgui {

class SimulationChartView;
class SimulationTableModel;

inline constexpr int kSimResultPage = 14;

class CSimulResultView : public Page {
  Q_OBJECT
public:
  explicit CSimulResultView(CMainFrame& frame);

  void OnDocumentUpdate() override;

  // What a run fills.
  qel::SimulationResultModel& Model() { return model_; }
  // Around a run: the grid holds still while the rows are replaced, then
  // shows them with the totals, the chart and the export file's path.
  void BeginRun();
  void EndRun(const std::vector<qel::DaySchedule>& nights, const std::string& exportPath);
  // A run that stopped before its first night: the page stays as it was.
  void AbortRun();

  // Writes the grid to `path`; a French message says why when it cannot.
  bool ExportCsv(const QString& path);

  QTableView* Grid() const { return grid_; }
  SimulationChartView* Chart() const { return chart_; }
  // A header or total label by control number (2198, 2199, 2200, 2415..2420).
  QLabel* Label(int control) const;

private:
  void OnExportCsv();
  void ShowHeader();

  qel::SimulationResultModel model_;
  SimulationTableModel* table_ = nullptr;
  QGroupBox* header_ = nullptr;
  std::map<int, QLabel*> labels_;
  QTableView* grid_ = nullptr;
  SimulationChartView* chart_ = nullptr;
  QLabel* exportFile_ = nullptr;
  QPushButton* exportCsv_ = nullptr;
};

} // namespace qelgui
