// What the program takes from the machine it is installed on: its serial
// devices, the data installed beside it, and text files edited by hand in
// either encoding.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TempDir.h"
#include "app/LampCatalogue.h"
#include "driver/ModemList.h"
#include "energy/LampTable.h"
#include "platform/DataFolder.h"
#include "platform/SerialDevices.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"

using namespace qel;
namespace fs = std::filesystem;

namespace {

// Parent folders are created first, then an empty file.
void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  qeltest::WriteBytes(p.string(), "");
}

} // namespace

// Expected order: stable by-id names, then ttyUSB, ttyACM and ttyS, each in numeric order (ttyS2
// before ttyS10). tty0, ttyprintk, null and a bare ttyUSB exist in the folder but are left out. An
// empty or missing folder gives an empty list.
TEST(SerialDevices, StableNamesFirstThenAdaptersThenBuiltInPortsInNaturalOrder) {
  qeltest::TempDir dev;
  for (const char* name : {"ttyS10", "ttyS2", "ttyS0", "ttyACM0", "ttyUSB1", "ttyUSB0", "tty0",
                           "ttyprintk", "null", "ttyUSB"})
    Touch(dev.path() / name);
  Touch(dev.path() / "serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1XYZ-if00-port0");
  Touch(dev.path() / "serial/by-id/usb-Prolific_PL2303-if00-port0");
  const std::string root = dev.path().string();
  const std::vector<std::string> expected = {
      root + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1XYZ-if00-port0",
      root + "/serial/by-id/usb-Prolific_PL2303-if00-port0",
      root + "/ttyUSB0",
      root + "/ttyUSB1",
      root + "/ttyACM0",
      root + "/ttyS0",
      root + "/ttyS2",
      root + "/ttyS10",
  };
  EXPECT_EQ(ListSerialDevices(root), expected);
  qeltest::TempDir empty;
  EXPECT_TRUE(ListSerialDevices(empty.path().string()).empty());
  EXPECT_TRUE(ListSerialDevices(empty.file("absent")).empty());
}

// COM followed by 1 to 255 is accepted in either case; 0, 256, leading zeros, signs, trailing
// letters and a bare COM are refused. An absolute path is kept as the device with com 0, while a
// relative name is refused.
TEST(SerialDevices, ComNumberOrDevicePath) {
  struct Case {
    const char* text;
    bool ok;
    int com;
    const char* device;
  } cases[] = {
      {"COM1", true, 1, ""},         {"com3", true, 3, ""},
      {"COM255", true, 255, ""},     {"COM0", false, 0, ""},
      {"COM256", false, 0, ""},      {"COM", false, 0, ""},
      {"COM1a", false, 0, ""},       {"COM-1", false, 0, ""},
      {"COM0001", false, 0, ""},     {"/dev/ttyUSB0", true, 0, "/dev/ttyUSB0"},
      {"ttyUSB0", false, 0, ""},     {"", false, 0, ""},
      {"/dev/serial/by-id/usb-FTDI-if00", true, 0, "/dev/serial/by-id/usb-FTDI-if00"},
  };
  for (const auto& c : cases) {
    const auto t = ParseSerialTarget(c.text);
    ASSERT_EQ(t.has_value(), c.ok) << c.text;
    if (!t) continue;
    EXPECT_EQ(t->com, c.com) << c.text;
    EXPECT_EQ(t->device, c.device) << c.text;
  }
}

// Both EACCES and EPERM point to the dialout group; ENOENT names the device without mentioning the
// group.
TEST(SerialDevices, RefusedPermissionNamesTheDialoutGroup) {
  for (int err : {EACCES, EPERM}) {
    const std::string text = SerialOpenErrorText("/dev/ttyUSB0", "ouverture", err);
    EXPECT_NE(text.find("/dev/ttyUSB0"), std::string::npos) << text;
    EXPECT_NE(text.find("permission refusée"), std::string::npos) << text;
    EXPECT_NE(text.find("dialout"), std::string::npos) << text;
  }
  const std::string missing = SerialOpenErrorText("/dev/ttyUSB9", "ouverture", ENOENT);
  EXPECT_EQ(missing.find("dialout"), std::string::npos) << missing;
  EXPECT_NE(missing.find("/dev/ttyUSB9"), std::string::npos) << missing;
}

// The folder is found only once share/qel/typeslampe.txt exists beside bin; before that, and for a
// path with no such data, the result is empty.
TEST(InstalledData, FoundBesideTheExecutableOnlyWhenItIsThere) {
  qeltest::TempDir prefix;
  Touch(prefix.path() / "bin/qelctl");
  const std::string exe = (prefix.path() / "bin/qelctl").string();
  EXPECT_EQ(InstalledSeedFolder(exe), "");
  Touch(prefix.path() / "share/qel/typeslampe.txt");
  EXPECT_EQ(fs::path(InstalledSeedFolder(exe)), prefix.path() / "share/qel");
  EXPECT_EQ(InstalledSeedFolder(prefix.file("nowhere/qel")), "");
}

// Each hand-edited file with an accented name, once as Windows-1252 (the
// historical encoding) and once as UTF-8 (what a Linux editor writes): the
// program sees the same name.
TEST(HandEditedFiles, AccentedNamesReadTheSameInEitherEncoding) {
  qeltest::TempDir dir;
  const std::string name = "Modem RTC sans contrôle de flux";
  const std::string lamp = "Sodium haute pression éclairée";
  for (bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
    // Only the Windows-1252 pass converts the text; the UTF-8 pass writes it unchanged.
    auto enc = [&](const std::string& s) { return utf8 ? s : Utf8ToCp1252(s); };

    const std::string modems = dir.file(utf8 ? "modems-utf8.ini" : "modems-ansi.ini");
    qeltest::WriteBytes(modems, enc("; liste « maison »\n[" + name + "]\ninit=ATZ|ATE0\n"));
    std::vector<driver::ModemEntry> list;
    ASSERT_TRUE(driver::LoadModemList(modems, list));
    ASSERT_EQ(list.size(), 1u);
    // In both passes the modem name comes back in Windows-1252, while the lamp table below keeps
    // UTF-8.
    EXPECT_EQ(list[0].name, Utf8ToCp1252(name)); // names are Windows-1252 inside
    EXPECT_EQ(list[0].init, (std::vector<std::string>{"ATZ", "ATE0"}));

    const std::string catalogue = dir.file(utf8 ? "typeslampe-utf8.txt" : "typeslampe-ansi.txt");
    // The catalogue file uses CRLF line ends.
    qeltest::WriteBytes(catalogue, enc(lamp + "\r\n0\r\n\r\n"));
    LampCatalogue cat;
    ASSERT_TRUE(cat.Load(catalogue));
    ASSERT_EQ(cat.Count(), 1u);
    EXPECT_EQ(cat.Name(0), Utf8ToCp1252(lamp));

    const std::string simu = dir.file(utf8 ? "simu-utf8.txt" : "simu-ansi.txt");
    // A name line, a count of 1 and one row whose first value, 100, becomes the rated power at (0,
    // 0).
    qeltest::WriteBytes(simu, enc(lamp + "\n1\n100 112\n\n"));
    LampTable table;
    std::string error;
    ASSERT_TRUE(ReadLampTypes(simu, table, &error)) << error;
    ASSERT_EQ(table.types.size(), 1u);
    EXPECT_EQ(table.types[0].name, lamp); // this table keeps UTF-8 names
    EXPECT_EQ(table.At(0, 0).ratedPower, 100);
  }
}

TEST(HandEditedFiles, ShippedModemListShowsItsAccents) {
  std::vector<driver::ModemEntry> list;
  ASSERT_TRUE(driver::LoadModemList(std::string(QEL_SOURCE_DIR) + "/data/modems.ini", list));
  bool found = false;
  // The shipped names are converted back to UTF-8 before comparing.
  for (const auto& m : list) found |= Cp1252ToUtf8(m.name) == "Modem RTC sans contrôle de flux";
  EXPECT_TRUE(found);
}
