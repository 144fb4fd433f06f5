#pragma once
// The serial line's port (COM1..COM255) and the device of this machine it
// stands for (the setting Ligne/COM<n>, chosen among the machine's serial
// devices: USB adapters under their stable by-id names first). OK stores
// both and returns to a direct serial connection, which the link sets up at
// its next turn.
#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;

namespace qel {
class CLiaison;
}

namespace qelgui {

class SerialPortDialog : public QDialog {
  Q_OBJECT
public:
  // `devRoot`: where the devices are listed (a test gives a fake tree).
  SerialPortDialog(qel::CLiaison& link, QWidget* parent = nullptr,
                   const QString& devRoot = QStringLiteral("/dev"));
  void accept() override;
  QSpinBox* PortBox() const { return port_; }
  QComboBox* DeviceBox() const { return device_; }

private:
  void ShowDevice(int com);

  qel::CLiaison& link_;
  QSpinBox* port_ = nullptr;
  QComboBox* device_ = nullptr;
  QLabel* note_ = nullptr;
};

} // namespace qelgui
