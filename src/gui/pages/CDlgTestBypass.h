#pragma once
// Page 3, bypass test: the bypass of each of the three power units
// switched on and off, the timed commands, the units' live measures and
// the cabinet's status panel.
#include <array>

#include "devicepages/BypassTest.h"
#include "pages/LiveDevicePage.h"

class QLabel;

namespace qelgui {

class CDlgTestBypass : public LiveDevicePage {
  Q_OBJECT
public:
  explicit CDlgTestBypass(CMainFrame& frame);

  // Grid text of unit `unit` (1..3), row 0..6; row 7 is the delay.
  QLabel* Cell(int unit, int row) const;
  // Timer 0: the grid and the status panel.
  void RefreshGrid();

protected:
  void RefreshLive() override { RefreshGrid(); }

private:
  void Bypass(int unit, bool on);

  std::array<std::array<QLabel*, qel::kUnitGridRows>, qel::kPowerUnits> cells_{};
  QLabel* delay_ = nullptr;
};

} // namespace qelgui
