#pragma once
// The device list: the search's progress every 100 ms, the cabinets found,
// connect to one, connect directly by slave number, stop the search,
// disconnect. Modeless, one at a time, deleted when closed. The rules are
// qel::DeviceListModel's.
#include <QDialog>
#include <QTimer>

#include "link/DeviceListModel.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qelgui {

class CDlgListeEquipements : public QDialog {
  Q_OBJECT
public:
  CDlgListeEquipements(qel::CLiaison& link, QWidget* parent = nullptr);
  ~CDlgListeEquipements() override;

  // Shown (again): selection cleared, brought to the front.
  void ShowAgain();
  // One refresh of the progress and, when the count changed, the lines.
  void Tick();

  QLabel* ProgressLabel() const { return progress_; }
  QListWidget* List() const { return list_; }
  QLineEdit* SlaveField() const { return slave_; }
  QPushButton* ConnectButton() const { return connect_; }
  QPushButton* DirectButton() const { return direct_; }
  QPushButton* StopButton() const { return stop_; }
  QPushButton* DisconnectButton() const { return disconnect_; }

private:
  void ShowLines();
  void OnConnect();
  void OnDirect();
  void OnStop();
  void OnDisconnect();

  qel::DeviceListModel model_;
  QTimer timer_;
  QLabel* progress_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* slave_ = nullptr;
  QPushButton* connect_ = nullptr;
  QPushButton* direct_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* disconnect_ = nullptr;
};

} // namespace qelgui
