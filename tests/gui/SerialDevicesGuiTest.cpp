// The serial port dialog over the machine's serial devices (a fake /dev).
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "GuiFixture.h"
#include "dialogs/SerialPortDialog.h"
#include "link/Liaison.h"
#include "platform/Settings.h"

using namespace qelgui;

namespace {

class SerialDevicesGui : public qeltest::GuiFixture {
protected:
  SerialDevicesGui() : link(record, Options()) { link.Create(); }
  qel::LinkOptions Options() {
    qel::LinkOptions o;
    o.prevConnPath = dir.file("prevConn.dat");
    o.groupsPath = dir.file("info_grp.dat");
    o.persist = false;
    return o;
  }
  qel::CLiaison link;
};

} // namespace

TEST_F(SerialDevicesGui, ListsTheMachinesDevicesAndMapsTheChosenPortToOne) {
  const std::string dev = dir.file("dev");
  const std::string byId = dev + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1XYZ-if00-port0";
  for (const std::string& f : {byId, dev + "/ttyUSB0", dev + "/ttyS0"}) {
    std::filesystem::create_directories(std::filesystem::path(f).parent_path());
    qeltest::WriteBytes(f, "");
  }
  // COM3 names an adapter that is not plugged in.
  qel::AppSettings().Set("Ligne/COM3", dev + "/ttyUSB7");
  SerialPortDialog dlg(link, nullptr, QString::fromStdString(dev));
  QComboBox* devices = dlg.DeviceBox();
  ASSERT_EQ(devices->count(), 3);
  EXPECT_EQ(devices->itemText(0).toStdString(), byId); // the stable name first
  EXPECT_EQ(devices->itemText(1).toStdString(), dev + "/ttyUSB0");

  dlg.PortBox()->setValue(3);
  EXPECT_EQ(devices->currentText().toStdString(), dev + "/ttyUSB7");
  EXPECT_FALSE(dlg.findChild<QLabel*>(QStringLiteral("note"))->text().isEmpty());
  devices->setCurrentIndex(0);
  dlg.accept();
  EXPECT_EQ(qel::ComDevicePath(3), byId);
  EXPECT_EQ(link.GetConnParams().serial.com, 3);
  // Stored in the settings file, where the driver reads it.
  qel::Settings reread(qel::AppSettings().Path());
  EXPECT_EQ(reread.Get("Ligne/COM3", ""), byId);
  qel::AppSettings().Remove("Ligne/COM3");
  qel::AppSettings().Save();
}
