#pragma once
// Page 7, voltage test and adjustment: the live measures and states, the
// two reduced voltages of the configuration, the forced operating levels,
// the mode delays and the reset command.
#include "live/VoltageTest.h"
#include "pages/LiveEditingPage.h"

namespace qelgui {

class SpinField;

class CDlgReglageTestTens : public LiveEditingPage<qel::VoltageEdits> {
  Q_OBJECT
public:
  explicit CDlgReglageTestTens(CMainFrame& frame);

  SpinField* Voltage(int i) const { return voltage_[i]; }

protected:
  void ShowValues() override;

private:
  void ForceLevel(int level);
  void Reset();

  SpinField* voltage_[2] = {};
};

} // namespace qelgui
