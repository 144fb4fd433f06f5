#pragma once
// Page 13, the operating simulation: the first and last night of the range,
// the run with its progress bar, then the results on page 14. Nothing is
// sent to the cabinet.
#include <memory>

#include "energy/Simulation.h"
#include "pages/Page.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qelgui {

inline constexpr int kSimulationPage = 13;

class CSimulationView : public Page {
  Q_OBJECT
public:
  explicit CSimulationView(CMainFrame& frame);

  void OnDocumentUpdate() override;

  // Command 2200: simulates every night of the pickers' range, writes the
  // export file and shows page 14. False when nothing was run (end before
  // start) or the export file could not be created (said to the user).
  bool RunSimulation();

  QDateEdit* StartPicker() const { return start_; }
  QDateEdit* EndPicker() const { return end_; }
  QProgressBar* Progress() const { return progress_; }
  // The nights of the last run.
  const std::vector<qel::DaySchedule>& Nights() const;

private:
  void OnRangeChanged();

  QGroupBox* header_ = nullptr;
  QLabel* fields_[5] = {};
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
  QLabel* rangeNote_ = nullptr;
  QPushButton* run_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::unique_ptr<qel::Simulation> simulation_;
};

} // namespace qelgui
