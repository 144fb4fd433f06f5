#pragma once
// The serial line's port (COM1..COM255; the device behind COM<n> is the
// setting Ligne/COM<n>). OK stores it and returns to a direct serial
// connection, which the link sets up at its next turn.
#include <QDialog>

class QLabel;
class QSpinBox;

namespace qel {
class CLiaison;
}

namespace qelgui {

class SerialPortDialog : public QDialog {
  Q_OBJECT
public:
  SerialPortDialog(qel::CLiaison& link, QWidget* parent = nullptr);
  void accept() override;
  QSpinBox* PortBox() const { return port_; }

private:
  void ShowDevice(int com);

  qel::CLiaison& link_;
  QSpinBox* port_ = nullptr;
  QLabel* device_ = nullptr;
};

} // namespace qelgui
