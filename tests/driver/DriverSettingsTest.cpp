// The driver's settings as the program's INI file gives them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "driver/DriverSettings.h"
#include "platform/Settings.h"

TEST(DriverSettings, TakenFromTheProgramsSettingsWithDefaults) {
  qeltest::TempDir dir;
  const std::string path = dir.file("QEL.conf");
  qeltest::WriteBytes(path, "[Ligne]\nPortTCP=1502\nCOM3=/dev/ttyUSB0\nDelaiTCP=5\n"
                            "Trace=/var/tmp/trame.txt\n");
  // This test program's first use of the settings: they come from here.
  setenv("QEL_SETTINGS_FILE", path.c_str(), 1);
  qel::AppSettings().Load();
  ASSERT_EQ(qel::AppSettings().Path(), path);

  const qel::driver::DriverSettings s = qel::driver::LoadDriverSettings();
  EXPECT_EQ(s.tcpPort, 1502);
  EXPECT_EQ(s.comDevice(3), "/dev/ttyUSB0");
  EXPECT_EQ(s.comDevice(1), "/dev/ttyS0"); // COM1 is the first serial port
  EXPECT_EQ(s.tcpAnswerTimeoutMs, 50);     // raised to the smallest sensible value
  EXPECT_EQ(s.tracePath, "/var/tmp/trame.txt");
  EXPECT_EQ(s.dialTimeoutMs, 60000);
  EXPECT_NE(s.modemListPath.find("modems.ini"), std::string::npos);
}
