// qelctl scan against the simulator: the cabinets of the line, listed as
// the device-list window shows them.
#include <gtest/gtest.h>

#include "Child.h"
#include "TempDir.h"

// Cabinets 1 to 3 answer; `--last 4` also probes address 4, which waits out DelaiTCP=300 before
// the scan ends.
TEST(QelctlScan, ListsTheCabinetsOfTheLine) {
  qeltest::TempDir dir;
  simtest::Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(simtest::StartSimulator(sim, {"--tcp", "127.0.0.1:0", "--slaves", "1-3"}, 1, ready));
  qeltest::WriteBytes(dir.file("QEL.conf"), "[Ligne]\nDelaiTCP=300\n");
  const std::string command = "cd '" + dir.path().string() + "' && QEL_SETTINGS_FILE='" +
                              dir.file("QEL.conf") + "' QEL_DATA_DIR='" + dir.path().string() +
                              "' exec " QELCTL_BINARY " scan --last 4 --tcp 127.0.0.1:" +
                              std::to_string(simtest::ReadyPort(ready[0])) + " 2>&1";
  std::string output;
  EXPECT_EQ(simtest::RunProgram({"/bin/sh", "-c", command}, output, 120000), 0) << output;
  // Each cabinet appears as "(n)", the same form the list window uses, as in "<non configure>
  // (1)".
  for (const char* line : {"(1)", "(2)", "(3)"})
    EXPECT_NE(output.find(line), std::string::npos) << output;
  // "runtime error" is the text a sanitizer prints, so the scan must run without one.
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
}
