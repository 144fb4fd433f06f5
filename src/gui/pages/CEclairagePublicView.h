#pragma once
// Page 1, the main view: entries to the configuration, parametrisation,
// download and consumption pages, the device status texts, and the
// background poller (qel::MainViewPoller) whose reports are posted here to
// the GUI thread.
#include <QPointer>
#include <memory>

#include "pages/Page.h"
#include "views/MainViewPoller.h"

class QLabel;
class QPushButton;

namespace qelgui {

class CEclairagePublicView : public Page, private qel::MainViewSink {
  Q_OBJECT
public:
  explicit CEclairagePublicView(CMainFrame& frame);
  ~CEclairagePublicView() override;

  void OnInitialUpdate() override;
  void OnActivate() override;

  QPushButton* Button(int command) const;
  qel::MainViewPoller& Poller() { return *poller_; }

private:
  // MainViewSink, called on the poller's thread: each posts to this page.
  void RepaintMainWindow() override;
  void RebuildConnectionMenu(const std::vector<std::string>& modems, int selected) override;
  void ShowDeviceStatus(const qel::MainStatusDisplay& status, const std::string& live) override;

  void ShowStatus(const qel::MainStatusDisplay& status);
  void UpdateRights();

  QLabel* status_[3] = {};
  QLabel* live_ = nullptr;
  QLabel* user_ = nullptr;
  QLabel* image_ = nullptr;
  std::unique_ptr<qel::MainViewPoller> poller_;
  bool initialised_ = false;
};

} // namespace qelgui
