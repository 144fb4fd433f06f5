/*
 * Lets the user choose the serial port number and the device of this machine it maps to. The
 * constructor fills a spin box from the link's current COM number and a combo box with the devices
 * found under devRoot. Each port change runs ShowDevice, which puts that port's default path in
 * the combo and warns when the path is neither listed nor present. accept saves a device that
 * differs from the default path as the Ligne/COM<n> setting, writes the port into the link's
 * connection parameters and switches the link back to serial.
 */
#include "dialogs/SerialPortDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "GuiText.h"
#include "link/Liaison.h"
#include "platform/SerialDevices.h"
#include "platform/Settings.h"
#include "text/Format.h"

namespace qelgui {

SerialPortDialog::SerialPortDialog(qel::CLiaison& link, QWidget* parent, const QString& devRoot)
    : QDialog(parent), link_(link) {
  setObjectName(QStringLiteral("SerialPortDialog"));
  setWindowTitle(Tr(qel::res::kSerialTitle));
  auto* form = new QFormLayout(this);
  port_ = new QSpinBox(this);
  port_->setObjectName(QStringLiteral("port"));
  // The range 1..255 matches the uint8_t that accept casts the value into.
  port_->setRange(1, 255);
  port_->setPrefix(QStringLiteral("COM"));
  port_->setValue(link_.GetConnParams().serial.com);
  port_->setAccessibleName(Tr(qel::res::kSerialPort));
  form->addRow(Tr(qel::res::kSerialPort), port_);

  device_ = new QComboBox(this);
  device_->setObjectName(QStringLiteral("device"));
  // Editable: a device that is not plugged in yet can still be named.
  device_->setEditable(true);
  device_->setMinimumContentsLength(40);
  device_->setAccessibleName(Tr(qel::res::kSerialDevicesTitle));
  for (const auto& d : qel::ListSerialDevices(devRoot.toStdString()))
    device_->addItem(FromUtf8(d), FromUtf8(d));
  form->addRow(Tr(qel::res::kSerialDevicesTitle), device_);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("note"));
  note_->setWordWrap(true);
  form->addRow(note_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  connect(port_, &QSpinBox::valueChanged, this, &SerialPortDialog::ShowDevice);
  // Run once here so the combo and the note match the starting port before any change.
  ShowDevice(port_->value());
}

void SerialPortDialog::ShowDevice(int com) {
  const QString current = FromUtf8(qel::ComDevicePath(com));
  // findData compares against item data, and each item's data is the same path text it shows.
  const bool listed = device_->findData(current) >= 0;
  device_->setCurrentText(current);
  // A path that is neither listed nor on disk gets the "missing" note. A listed or existing path
  // with an empty list gets the "none found" note. Any other case clears the note.
  if (!listed && !QFileInfo::exists(current))
    note_->setText(FromUtf8(
        qel::StrPrintf(qel::LoadString(qel::res::kSerialDeviceMissing), current.toUtf8().constData())));
  else if (device_->count() == 0)
    note_->setText(Tr(qel::res::kSerialDeviceNone));
  else
    note_->clear();
}

void SerialPortDialog::accept() {
  const int com = port_->value();
  const QString device = device_->currentText().trimmed();
  // An empty entry, or the port's own default path, stores nothing, so the setting only holds
  // overrides. For example, COM3 with a device other than ComDevicePath(3) writes Ligne/COM3.
  if (!device.isEmpty() && device != FromUtf8(qel::ComDevicePath(com))) {
    auto& settings = qel::AppSettings();
    settings.Set(qel::StrPrintf("Ligne/COM%d", com), device.toStdString());
    settings.Save();
  }
  // Copy, change one field, set back: the other connection parameters keep their values.
  qel::ConnParams p = link_.GetConnParams();
  p.serial.com = static_cast<uint8_t>(com);
  link_.SetConnParams(p);
  link_.ResetToSerial();
  QDialog::accept();
}

} // namespace qelgui
