#pragma once
// The IP address of the cabinet. OK stores it and asks the link to connect
// by IP at its next turn; a malformed address is refused with a message.
#include <QDialog>

class QLineEdit;

namespace qel {
class CLiaison;
}

namespace qelgui {

class CDlgParamIP : public QDialog {
  Q_OBJECT
public:
  CDlgParamIP(qel::CLiaison& link, QWidget* parent = nullptr);
  void accept() override;
  QLineEdit* AddressEdit() const { return address_; }

private:
  qel::CLiaison& link_;
  QLineEdit* address_ = nullptr;
};

} // namespace qelgui
