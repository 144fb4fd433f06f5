#pragma once
// The four timed commands of the live pages: a delay in seconds typed for
// mode 1, 2 or 3 or for the general delay, sent to the cabinet through
// the status block (commands 1211, 1223, 1221, 1218).
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace qelgui {

class CMainFrame;

class DelayCommands : public QWidget {
  Q_OBJECT
public:
  DelayCommands(CMainFrame& frame, QWidget* parent = nullptr);

  // Empties the four entries.
  void Clear();
  // The send buttons follow the link.
  void SetCommunicating(bool communicating);
  // Entry 0..2: modes 1..3; 3: the general delay.
  QLineEdit* Entry(int i) const { return entries_[i]; }
  QPushButton* SendButton(int command) const;

private:
  void Send(int index);

  CMainFrame& frame_;
  QLineEdit* entries_[4] = {};
  QPushButton* buttons_[4] = {};
};

} // namespace qelgui
