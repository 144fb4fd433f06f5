// The simulator as a program: help, refusals, READY lines, clean stops.
#include <gtest/gtest.h>

#include <csignal>

#include "Child.h"
#include "DriverHelpers.h"
#include "driver/DriverCodes.h"

using namespace simtest;

// The expected exit codes are 0 for help, 2 for refused options such as 300 slaves or an
// unreadable config, and 1 when the serial device cannot be opened.
TEST(SimProgram, HelpIsFrenchAndBadOptionsAreRefused) {
  std::string out;
  EXPECT_EQ(RunProgram({QEL_SIM_BINARY, "--help"}, out), 0);
  EXPECT_NE(out.find("Utilisation : qel-cabinet-sim"), std::string::npos);
  EXPECT_NE(out.find("--close-after N"), std::string::npos);
  EXPECT_EQ(RunProgram({QEL_SIM_BINARY, "--slaves", "300"}, out), 2);
  EXPECT_EQ(RunProgram({QEL_SIM_BINARY, "--config", "/nonexistent/x.qel"}, out), 2);
  EXPECT_EQ(RunProgram({QEL_SIM_BINARY, "--rtu", "/nonexistent/tty"}, out), 1);
}

TEST(SimProgram, ServesSeveralLinesAndStopsOnEitherSignal) {
  for (const int sig : {SIGINT, SIGTERM}) {
    Child sim;
    std::vector<std::string> ready;
    // Each --tcp line on port 0 binds its own free port and prints its own READY line, and the
    // call waits for both.
    ASSERT_TRUE(StartSimulator(sim, {"--tcp", "127.0.0.1:0", "--tcp", "127.0.0.1:0"}, 2, ready));
    ASSERT_NE(ReadyPort(ready[0]), ReadyPort(ready[1]));
    for (const auto& line : ready) {
      // Each line is reached through the real driver, reading one register at address 100.
      qel::driver::ModbusDriver d(TestSettings(ReadyPort(line)));
      ASSERT_EQ(d.Connect("MBT:127.0.0.1"), qel::driver::kOk);
      std::vector<uint16_t> regs;
      EXPECT_EQ(ReadRegs(d, 100, 1, regs), qel::driver::kOk);
    }
    // Both SIGINT and SIGTERM must give exit status 0 and print STOPPED.
    EXPECT_EQ(sim.Stop(sig), 0);
    EXPECT_NE(sim.output().find("STOPPED"), std::string::npos);
  }
}
