/*
 * Tests for the platform layer. Settings keeps an INI file whose section names prefix the keys,
 * and Save merges in keys another writer added meanwhile. SeedDataFolder copies a seed folder,
 * named by the QEL_SEED_DIR environment variable, into the data folder without overwriting the
 * user's files. ExistingDataPath falls back to the seed copy when the data-folder copy is gone.
 * CModbus::OpenCom opens the device that the "Ligne/COM1" application setting names. These tests
 * change process-wide state (environment, data folder, user interface, application settings, the
 * state-register reader) and put each back at their end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

#include "TempDir.h"
#include "config/ExportedClasses.h"
#include "platform/DataFolder.h"
#include "platform/Settings.h"
#include "platform/UserInterface.h"

using namespace qel;
namespace fs = std::filesystem;

// A key with a slash goes into the section named before it, a key without one into [General], and
// Get returns its default for a missing key.
TEST(Settings, ReadsAndWritesTheQSettingsIniLayout) {
  qeltest::TempDir dir;
  const std::string path = dir.file("Veltrane Electric/QEL.conf");
  {
    Settings s(path);
    EXPECT_EQ(s.Get("Ligne/COM1", "defaut"), "defaut");
    s.Set("Ligne/COM3", "/dev/ttyUSB0");
    s.SetInt("Ligne/PortTCP", 1502);
    s.Set("Racine", "oui");
    ASSERT_TRUE(s.Save());
  }
  const std::string text = qeltest::ReadBytes(path);
  EXPECT_NE(text.find("[Ligne]\nCOM3=/dev/ttyUSB0\nPortTCP=1502\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[General]\nRacine=oui\n"), std::string::npos) << text;
  // A file written by QSettings, with a quoted value.
  qeltest::WriteBytes(path, "[General]\nRacine=non\n\n[Ligne]\nCOM1=\"/dev/ttyS4\"\nPortTCP=abc\n");
  Settings s(path);
  EXPECT_EQ(s.Get("Racine", ""), "non");
  EXPECT_EQ(s.Get("Ligne/COM1", ""), "/dev/ttyS4");
  EXPECT_EQ(s.GetInt("Ligne/PortTCP", 502), 502); // not a number: the default
}

TEST(DataFolder, SeedsMissingFilesAndNeverOverwritesTheUsersOwn) {
  qeltest::TempDir dir;
  const std::string seed = dir.file("seed");
  fs::create_directories(seed + "/cycles");
  qeltest::WriteBytes(seed + "/typeslampe.txt", "livré");
  qeltest::WriteBytes(seed + "/sys_data.er1", "nouvelle liste");
  qeltest::WriteBytes(seed + "/cycles/cycle_1_small.bmp", "BM");
  fs::create_directories(seed + "/src");
  qeltest::WriteBytes(seed + "/src/communes.tsv", "source");
  // The variable is unset at the end so no later test seeds from this folder.
  setenv("QEL_SEED_DIR", seed.c_str(), 1);
  const std::string data = dir.file("donnees");
  fs::create_directories(data);
  qeltest::WriteBytes(data + "/typeslampe.txt", "modifié par l'utilisateur");
  qeltest::WriteBytes(data + "/sys_data.er1", "ancienne liste, dans un autre ordre");
  std::string error;
  // Seeding keeps the user's typeslampe.txt but overwrites sys_data.er1. It copies the cycles
  // subfolder, skips src, and creates the simulation logbook folder.
  EXPECT_TRUE(SeedDataFolder(data, &error)) << error;
  EXPECT_EQ(qeltest::ReadBytes(data + "/typeslampe.txt"), "modifié par l'utilisateur");
  // The municipality list is the program's, not the user's: an older one
  // (sorted for another search) is replaced.
  EXPECT_EQ(qeltest::ReadBytes(data + "/sys_data.er1"), "nouvelle liste");
  EXPECT_EQ(qeltest::ReadBytes(data + "/cycles/cycle_1_small.bmp"), "BM");
  EXPECT_FALSE(fs::exists(data + "/src")); // generation sources stay home
  EXPECT_TRUE(fs::is_directory(data + "/Journal de bord - Simulation"));

  // ExistingDataPath returns the data-folder file while it exists, then the seed folder's copy.
  SetDataFolder(data);
  EXPECT_EQ(ExistingDataPath("typeslampe.txt"), data + "/typeslampe.txt");
  fs::remove(data + "/typeslampe.txt");
  EXPECT_EQ(ExistingDataPath("typeslampe.txt"), seed + "/typeslampe.txt");
  SetDataFolder(".");
  unsetenv("QEL_SEED_DIR");
}

TEST(ExportedClasses, OpenComReportsABusyOrMissingPort) {
  // The stub records each message, checks that it carries an error icon, and answers Ok.
  struct Ui : UserInterface {
    std::vector<std::string> messages;
    MessageAnswer ShowMessage(const std::string& t, MessageIcon icon, MessageButtons) override {
      messages.push_back(t);
      EXPECT_EQ(icon, MessageIcon::Error);
      return MessageAnswer::Ok;
    }
  } ui;
  SetUserInterface(&ui);
  AppSettings().Set("Ligne/COM1", "/nonexistent/ttyQEL");
  CModbus port;
  EXPECT_EQ(port.baudRate, 19200);
  // A path that cannot be opened gives PortNotOpened, leaves masterHandle at 0 and shows exactly
  // one message, which names COM1.
  EXPECT_EQ(port.OpenCom(9600), CModbus::PortNotOpened);
  EXPECT_EQ(port.masterHandle, 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Vérifier que le port COM1 du PC est bien libre, et réessayer");
  // TestCom fails while no state-register reader is installed. With one that returns true it
  // succeeds. The static reader is cleared again so other tests start without it.
  EXPECT_EQ(port.TestCom(), CModbus::TestFailed); // no link yet
  CModbus::SetStateRegisterReader([] { return true; });
  EXPECT_EQ(port.TestCom(), CModbus::TestSucceeded);
  CModbus::SetStateRegisterReader(nullptr);
  // A copy keeps the baud rate. SwapData(7, "texte") returns the text unchanged for this input.
  CModbus copy = port;
  EXPECT_EQ(copy.baudRate, port.baudRate);
  EXPECT_EQ(copy.SwapData(7, "texte"), "texte");
  CConfQEL conf;
  EXPECT_STREQ(conf.NewQELObject()->GetRuntimeClass(), "CConfQEL");
  AppSettings().Remove("Ligne/COM1");
  SetUserInterface(nullptr);
}

// A key written to the file after mine was loaded must survive my Save. The "%20" in the section
// name is kept as it stands, both on disk and in the key.
TEST(Settings, SaveKeepsKeysAnotherWriterAdded) {
  qeltest::TempDir dir;
  const std::string path = dir.file("QEL.conf");
  Settings mine(path);
  mine.Set("Ligne/COM2", "/dev/ttyUSB1");
  qeltest::WriteBytes(path, "[Recent%20File%20List]\nFile1=/tmp/a.qel\n");
  ASSERT_TRUE(mine.Save());
  Settings s(path);
  EXPECT_EQ(s.Get("Recent%20File%20List/File1", ""), "/tmp/a.qel");
  EXPECT_EQ(s.Get("Ligne/COM2", ""), "/dev/ttyUSB1");
}

TEST(ExportedClasses, OpenComOpensTheDeviceCom1MapsTo) {
  // A pseudo-terminal gives a real tty path to map COM1 to without serial hardware.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  AppSettings().Set("Ligne/COM1", ptsname(master));
  CModbus port;
  // A successful open stores the requested 9600 baud and a nonzero handle, and a copy shares that
  // handle.
  EXPECT_EQ(port.OpenCom(9600), CModbus::PortOpened);
  EXPECT_NE(port.masterHandle, 0);
  EXPECT_EQ(port.baudRate, 9600);
  CModbus copy(port);
  EXPECT_EQ(copy.masterHandle, port.masterHandle);
  AppSettings().Remove("Ligne/COM1");
  close(master);
}
