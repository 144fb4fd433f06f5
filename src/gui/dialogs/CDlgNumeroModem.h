#pragma once
// Dialling a cabinet by modem: the number is stored, the link dials at its
// next turn and the dialog waits (about 30 s at most, events dispatched)
// for the line to open; then it closes and the device list shows. Without
// an answer the link goes back to the serial line and the dialog stays.
#include <QDialog>

#include "link/ConnectionDialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qelgui {

class CDlgNumeroModem : public QDialog {
  Q_OBJECT
public:
  CDlgNumeroModem(qel::CLiaison& link, QWidget* parent = nullptr);
  // Cancel: back to the serial line, nothing selected. Not while dialling.
  void reject() override;

  QLineEdit* NumberEdit() const { return number_; }
  QPushButton* DialButton() const { return dial_; }
  QLabel* DiallingLabel() const { return dialling_; }
  bool Dialling() const { return dialling_now_; }

  // The dial button.
  void Dial();

private:
  void ShowDialling(bool dialling);

  qel::DialModel model_;
  QLineEdit* number_ = nullptr;
  QPushButton* dial_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* dialling_ = nullptr;
  QLabel* noAnswer_ = nullptr;
  bool dialling_now_ = false;
};

} // namespace qelgui
