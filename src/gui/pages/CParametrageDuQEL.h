#pragma once
// Page 2, parametrisation: the connected cabinet's live state beside the
// regulation parameters of the configuration, edited in dialog 2569.
#include <QTimer>
#include <array>

#include "devicepages/DeviceParameters.h"
#include "pages/Page.h"

class QLabel;
class QPushButton;

namespace qelgui {

class LivePanel;

class CParametrageDuQEL : public Page {
  Q_OBJECT
public:
  explicit CParametrageDuQEL(CMainFrame& frame);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDocumentUpdate() override;

  LivePanel* Panel() const { return panel_; }
  QPushButton* Button(int command) const;
  bool TimersRunning() const { return timer0_.isActive() && timer1_.isActive(); }
  // The parameters dialog (modal).
  void EditParameters();

private:
  LivePanel* panel_ = nullptr;
  std::array<QLabel*, qel::kDeviceParameterCount> values_{};
  QTimer timer0_;
  QTimer timer1_;
};

} // namespace qelgui
