#pragma once
// The connection choice shown at the first cabinet found on a serial line:
// connect to it (answers 1 after 500 ms), show the list and go on
// searching (2), stop the search (3).
#include <QDialog>

class QPushButton;

namespace qelgui {

class CDlgChoixConnexion : public QDialog {
  Q_OBJECT
public:
  explicit CDlgChoixConnexion(QWidget* parent = nullptr);

  QPushButton* ConnectButton() const { return connect_; }
  QPushButton* ShowListButton() const { return showList_; }
  QPushButton* StopButton() const { return stop_; }

  // Escape and the close box answer as "show the list": nothing is lost,
  // the list can still stop the search.
  void reject() override;

private:
  QPushButton* connect_ = nullptr;
  QPushButton* showList_ = nullptr;
  QPushButton* stop_ = nullptr;
};

} // namespace qelgui
