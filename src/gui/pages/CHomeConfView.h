#pragma once
// Page 8, the home of configuration work: a read-only summary of the
// record (qel::BuildHomeSummary), buttons to the configuration pages and
// the device state refreshed every 500 ms while the page is visible.
#include <QTimer>
#include <map>

#include "pages/Page.h"
#include "views/HomeSummary.h"

class QLabel;
class QListWidget;
class QFormLayout;

namespace qelgui {

class CHomeConfView : public Page {
  Q_OBJECT
public:
  explicit CHomeConfView(CMainFrame& frame);

  void OnDocumentUpdate() override;
  void OnActivate() override;
  void OnDeactivate() override;

  // Summary label by field name ("totalPower", "modeText", ...).
  QLabel* Field(const QString& name) const;
  QListWidget* LampList() const { return lamps_; }
  bool StateTimerActive() const { return timer_.isActive(); }
  // One tick of the device-state display.
  void RefreshDeviceState();

private:
  QLabel* AddField(QFormLayout* form, unsigned label, const char* name);

  std::map<QString, QLabel*> fields_;
  QListWidget* lamps_ = nullptr;
  QLabel* state_[4] = {};
  QLabel* stateImage_ = nullptr;
  QTimer timer_;
};

} // namespace qelgui
