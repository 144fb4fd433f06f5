#pragma once
// Page 7, voltage test and adjustment: the live measures and states, the
// two reduced voltages of the configuration, the forced operating levels,
// the mode delays and the reset command.
#include <QTimer>

#include "live/VoltageTest.h"
#include "pages/Page.h"

class QLineEdit;
class QPushButton;

namespace qelgui {

class LivePanel;
class DelayCommands;
class SpinField;

class CDlgReglageTestTens : public Page {
  Q_OBJECT
public:
  explicit CDlgReglageTestTens(CMainFrame& frame);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDocumentUpdate() override;
  bool HasUnappliedEdits() const override { return edits_.Changed(); }
  bool ApplyEdits() override;
  void DiscardEdits() override;
  unsigned LeaveQuestion() const override;

  LivePanel* Panel() const { return panel_; }
  SpinField* Voltage(int i) const { return voltage_[i]; }
  QPushButton* Button(int command) const;
  bool TimersRunning() const { return timer0_.isActive() && timer1_.isActive(); }
  const qel::VoltageEdits& Edits() const { return edits_; }

private:
  void ShowVoltages();
  void Apply();
  void Cancel();
  void ForceLevel(int level);
  void Reset();
  void Changed();

  LivePanel* panel_ = nullptr;
  DelayCommands* delays_ = nullptr;
  SpinField* voltage_[2] = {};
  QPushButton* apply_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer timer0_;
  QTimer timer1_;
  qel::VoltageEdits edits_;
};

} // namespace qelgui
