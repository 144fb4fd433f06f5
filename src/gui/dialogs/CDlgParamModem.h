#pragma once
// The modem line's parameters: port, speed, parity, data and stop bits,
// flow control and the modem chosen from the driver's list. Stored values
// that cannot be shown are reported at opening; OK refuses what it could
// not store and says why.
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QListWidget;

namespace qel {
class CLiaison;
}

namespace qelgui {

class CDlgParamModem : public QDialog {
  Q_OBJECT
public:
  CDlgParamModem(qel::CLiaison& link, QWidget* parent = nullptr);
  void accept() override;

  QComboBox* PortBox() const { return port_; }
  QComboBox* BaudBox() const { return baud_; }
  QComboBox* DataBitsBox() const { return dataBits_; }
  QComboBox* StopBitsBox() const { return stopBits_; }
  QButtonGroup* ParityGroup() const { return parity_; }
  QButtonGroup* FlowGroup() const { return flow_; }
  QListWidget* ModemList() const { return modems_; }

private:
  qel::CLiaison& link_;
  QComboBox* port_ = nullptr;
  QComboBox* baud_ = nullptr;
  QComboBox* dataBits_ = nullptr;
  QComboBox* stopBits_ = nullptr;
  QButtonGroup* parity_ = nullptr;
  QButtonGroup* flow_ = nullptr;
  QListWidget* modems_ = nullptr;
};

} // namespace qelgui
