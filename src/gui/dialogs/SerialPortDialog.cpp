#include "dialogs/SerialPortDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "GuiText.h"
#include "link/Liaison.h"
#include "platform/Settings.h"
#include "text/Format.h"

namespace qelgui {

SerialPortDialog::SerialPortDialog(qel::CLiaison& link, QWidget* parent)
    : QDialog(parent), link_(link) {
  setObjectName(QStringLiteral("SerialPortDialog"));
  setWindowTitle(Tr(qel::res::kSerialTitle));
  auto* form = new QFormLayout(this);
  port_ = new QSpinBox(this);
  port_->setObjectName(QStringLiteral("port"));
  port_->setRange(1, 255);
  port_->setPrefix(QStringLiteral("COM"));
  port_->setValue(link_.GetConnParams().serial.com);
  form->addRow(Tr(qel::res::kSerialPort), port_);
  device_ = new QLabel(this);
  form->addRow(device_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  connect(port_, &QSpinBox::valueChanged, this, &SerialPortDialog::ShowDevice);
  ShowDevice(port_->value());
}

void SerialPortDialog::ShowDevice(int com) {
  device_->setText(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kSerialDevice),
                                           qel::ComDevicePath(com).c_str(), com)));
}

void SerialPortDialog::accept() {
  qel::ConnParams p = link_.GetConnParams();
  p.serial.com = static_cast<uint8_t>(port_->value());
  link_.SetConnParams(p);
  link_.ResetToSerial();
  QDialog::accept();
}

} // namespace qelgui
