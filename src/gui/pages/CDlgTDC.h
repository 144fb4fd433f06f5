#pragma once
// Page 4, TDC: the live measures and states, the nine TDC settings of the
// configuration (low and high bound and factor of three channels) and the
// mode delays.
#include <QTimer>

#include "live/TdcSettings.h"
#include "pages/Page.h"

class QPushButton;

namespace qelgui {

class DelayCommands;
class LivePanel;
class SpinField;

class CDlgTDC : public Page {
  Q_OBJECT
public:
  explicit CDlgTDC(CMainFrame& frame);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDocumentUpdate() override;
  bool HasUnappliedEdits() const override { return edits_.Changed(); }
  bool ApplyEdits() override;
  void DiscardEdits() override;
  unsigned LeaveQuestion() const override;

  LivePanel* Panel() const { return panel_; }
  // Channel k (0..2): its low bound, high bound and factor fields.
  SpinField* Low(int k) const { return low_[k]; }
  SpinField* High(int k) const { return high_[k]; }
  SpinField* Factor(int k) const { return factor_[k]; }
  QPushButton* Button(int command) const;
  bool TimersRunning() const { return timer0_.isActive() && timer1_.isActive(); }
  const qel::TdcEdits& Edits() const { return edits_; }

private:
  void ShowSettings();
  void Apply();
  void Cancel();

  LivePanel* panel_ = nullptr;
  DelayCommands* delays_ = nullptr;
  SpinField* low_[3] = {};
  SpinField* high_[3] = {};
  SpinField* factor_[3] = {};
  QPushButton* apply_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer timer0_;
  QTimer timer1_;
  qel::TdcEdits edits_;
};

} // namespace qelgui
