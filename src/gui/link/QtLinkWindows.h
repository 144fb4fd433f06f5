#pragma once
// The device search windows of the link, on the GUI thread. The link calls
// in from its poll thread: the choice waits for its answer (or for the
// link to stop), everything else is posted and returns at once.
#include <QObject>
#include <QPointer>
#include <atomic>

#include "link/LinkWindows.h"

class QWidget;

namespace qelgui {

class CDlgChoixConnexion;
class CDlgListeEquipements;

class QtLinkWindows : public QObject, public qel::LinkWindows {
  Q_OBJECT
public:
  explicit QtLinkWindows(QObject* parent = nullptr);
  ~QtLinkWindows() override;

  // The window the dialogs are centred on (the main frame).
  void SetParentWidget(QWidget* parent) { parentWidget_ = parent; }
  // The link has stopped: the list closes and what it had posted is ignored.
  void Shutdown();

  int AskConnection(qel::CLiaison& link) override;
  void EndConnectionChoice() override;
  void ShowDeviceList(qel::CLiaison& link) override;
  void CloseDeviceList() override;
  bool IsDeviceListShown() const override { return shown_.load(); }
  void DeviceListChanged() override;
  void PumpEvents() override;

  // GUI thread only.
  CDlgListeEquipements* DeviceList() const;
  CDlgChoixConnexion* Choice() const;

private:
  bool OnGuiThread() const;
  QWidget* DialogParent() const;
  int RunChoice();
  void ShowListNow(qel::CLiaison& link);
  void CloseListNow();

  QPointer<QWidget> parentWidget_;
  QPointer<CDlgChoixConnexion> choice_;
  QPointer<CDlgListeEquipements> list_;
  std::atomic<bool> shown_{false};
  std::atomic<bool> tickPosted_{false};
  bool shutDown_ = false; // GUI thread
};

} // namespace qelgui
