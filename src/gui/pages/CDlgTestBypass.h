#pragma once
// Page 3, bypass test: the bypass of each of the three power units
// switched on and off, the timed commands, the units' live measures and
// the cabinet's status panel.
#include <QTimer>
#include <array>

#include "devicepages/BypassTest.h"
#include "pages/Page.h"

class QLabel;
class QPushButton;

namespace qelgui {

class DelayCommands;
class LivePanel;

class CDlgTestBypass : public Page {
  Q_OBJECT
public:
  explicit CDlgTestBypass(CMainFrame& frame);

  void OnActivate() override;
  void OnDeactivate() override;

  LivePanel* Panel() const { return panel_; }
  QPushButton* Button(int command) const;
  // Grid text of unit `unit` (1..3), row 0..6; row 7 is the delay.
  QLabel* Cell(int unit, int row) const;
  bool TimersRunning() const { return timer0_.isActive() && timer1_.isActive(); }
  // Timer 0: the grid and the status panel.
  void RefreshGrid();

private:
  void Bypass(int unit, bool on);

  LivePanel* panel_ = nullptr;
  DelayCommands* delays_ = nullptr;
  std::array<std::array<QLabel*, qel::kUnitGridRows>, qel::kPowerUnits> cells_{};
  QLabel* delay_ = nullptr;
  QTimer timer0_;
  QTimer timer1_;
};

} // namespace qelgui
