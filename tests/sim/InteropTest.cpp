// Our codec against stacks we did not write, so that a fault shared by our
// driver and our simulator cannot pass unseen: Debian's mbpoll (built on
// libmodbus) and python3-pymodbus, as master and as server, over TCP and
// over RTU through pseudo-terminals.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "Child.h"
#include "DriverHelpers.h"
#include "PtyBridge.h"
#include "driver/DriverCodes.h"

using namespace simtest;
using namespace qel::driver;

namespace {

// Absolute paths are needed because Child::Start uses execv, which does not search PATH.
const std::string kPython = "/usr/bin/python3";
const std::string kMbpoll = "/usr/bin/mbpoll";
const std::string kScripts = QEL_SIM_SCRIPTS;

// "[2001]: \t11" lines of mbpoll.
std::map<int, int> MbpollValues(const std::string& output) {
  std::map<int, int> values;
  // The pattern is a register number in brackets, a colon, blanks and a possibly negative value.
  // Every match in the output is kept, and a repeated register keeps its last value.
  static const std::regex line(R"(\[(\d+)\]:\s+(-?\d+))");
  for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
    values[std::stoi((*it)[1])] = std::stoi((*it)[2]);
  return values;
}

// The line of the pymodbus master's output starting with `key`, after it.
std::vector<int> Numbers(const std::string& output, const std::string& key) {
  std::vector<int> out;
  // A leading newline ties the key to the start of a line; the colon keeps "FR 0 0 1" from
  // matching "FR 0 0 120".
  const size_t at = output.find("\n" + key + ":");
  const size_t start = output.rfind(key + ":", 0) == 0 ? 0 : at + 1;
  if (at == std::string::npos && start != 0) return out;
  // Reads whitespace-separated integers after "key:" up to the end of that line, stopping at the
  // first token that is not a number.
  std::istringstream in(
      output.substr(start + key.size() + 1, output.find('\n', start) - start - key.size() - 1));
  for (int v; in >> v;)
    out.push_back(v);
  return out;
}

std::vector<int> AsInts(const std::vector<uint16_t>& regs) {
  // Widened to int so it compares directly with the vectors from Numbers.
  return std::vector<int>(regs.begin(), regs.end());
}

// What the pymodbus master prints, checked against the cabinet's rules;
// then the same registers and records read by our driver on `driver`.
void CheckMasterOutput(const std::string& out, int slave, ModbusDriver& driver) {
  EXPECT_NE(out.find("ID 0=Veltrane Electric;1=QEL;2=V1.04;3=www.veltrane.fr;4=KAVRO;"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("WR 2000 120: OK"), std::string::npos);
  std::vector<int> expected;
  // The pattern the master's read-back must match: slave 3, i = 2 gives 517.
  for (int i = 0; i < 120; ++i)
    expected.push_back((i * 257 + slave) & 0xFFFF);
  EXPECT_EQ(Numbers(out, "HR 2000 120"), expected);
  const auto status = Numbers(out, "HR 100 26");
  ASSERT_EQ(status.size(), 26u);
  EXPECT_EQ(status[0], 4660);
  EXPECT_NE(out.find("EX 144 2"), std::string::npos); // 0x90, illegal data address

  // The same simulator is then read by our driver. It must return the registers the master wrote,
  // and the same file records the master read.
  driver.SetModbusSlave(slave);
  std::vector<uint16_t> regs;
  ASSERT_EQ(ReadRegs(driver, 2000, 120, regs), kOk);
  EXPECT_EQ(AsInts(regs), expected);
  ASSERT_EQ(ReadFile(driver, 0, 120, regs), kOk);
  EXPECT_EQ(Numbers(out, "FR 0 0 120"), AsInts(regs));
  ASSERT_EQ(ReadFile(driver, 1, 1, regs), kOk);
  EXPECT_EQ(Numbers(out, "FR 1 0 1"), AsInts(regs));
}

// Our driver against the pymodbus server (see pymodbus_server.py for
// the values it serves).
void CheckDriverAgainstPymodbusServer(ModbusDriver& d) {
  // Each slave serves its own values, so both slaves are checked.
  for (int slave : {1, 3}) {
    SCOPED_TRACE(slave);
    d.SetModbusSlave(slave);
    std::vector<std::string> objects;
    ASSERT_EQ(Identify(d, objects), kOk) << d.LastError();
    ASSERT_EQ(objects.size(), 7u);
    EXPECT_EQ(objects[4], "KAVRO");
    EXPECT_EQ(objects[0], "Veltrane Electric");

    std::vector<uint16_t> regs;
    ASSERT_EQ(ReadRegs(d, 2000, 120, regs), kOk) << d.LastError();
    // The server's values are slave * 1000 + i: slave 3, register 2005 reads 3005.
    for (int i = 0; i < 120; ++i)
      ASSERT_EQ(regs[static_cast<size_t>(i)], slave * 1000 + i);
    std::vector<uint16_t> values(120);
    for (size_t i = 0; i < values.size(); ++i)
      values[i] = static_cast<uint16_t>(0xF000 + i * 3 + static_cast<size_t>(slave));
    // Registers 4332..4451, the last 120 of the range.
    ASSERT_EQ(WriteRegs(d, 4332, values), kOk) << d.LastError();
    ASSERT_EQ(ReadRegs(d, 4332, 120, regs), kOk);
    EXPECT_EQ(regs, values);

    // The two registers at 8000 hold a 32-bit count, high word first: 250 logbook registers.
    ASSERT_EQ(ReadRegs(d, 8000, 2, regs), kOk);
    EXPECT_EQ(regs, (std::vector<uint16_t>{0, 250}));
    ASSERT_EQ(ReadFile(d, 0, 120, regs), kOk) << d.LastError();
    for (int k = 0; k < 120; ++k)
      ASSERT_EQ(regs[static_cast<size_t>(k)], (k * 7 + slave) & 0xFFFF) << k;
    // At 120 registers per file, 250 = 120 + 120 + 10, so file 2 holds 10 registers starting at
    // logbook register 240.
    ASSERT_EQ(ReadFile(d, 2, 10, regs), kOk); // the 250-register logbook's last file
    for (int k = 0; k < 10; ++k)
      ASSERT_EQ(regs[static_cast<size_t>(k)], ((240 + k) * 7 + slave) & 0xFFFF);
    ASSERT_EQ(ReadFile(d, 2, 1, regs), kOk);
    // Asking for 11 from file 2 goes past the 10 it holds. Reading 8999 and 9000 is also refused.
    EXPECT_EQ(ReadFile(d, 2, 11, regs), kExceptionBase + 2);
    EXPECT_EQ(ReadRegs(d, 8999, 2, regs), kExceptionBase + 2);
  }
}

} // namespace

TEST(Interop, MbpollReadsAndWritesTheSimulatorOverTcp) {
  Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(StartSimulator(sim, {"--tcp", "127.0.0.1:0", "--slaves", "1,2"}, 1, ready));
  const std::string port = std::to_string(ReadyPort(ready[0]));
  // For mbpoll, -a is the slave, -1 a single poll, -o the timeout in seconds and -r a 1-based
  // reference, so reference 2001 is our register 2000. Values given after the host are written.
  const std::vector<std::string> base{kMbpoll, "-m", "tcp", "-p", port, "-a", "2", "-1", "-o", "5"};
  std::string out;
  auto args = base;
  args.insert(args.end(), {"-r", "2001", "127.0.0.1", "11", "22", "33"});
  ASSERT_EQ(RunProgram(args, out), 0) << out;

  // Our driver sees what mbpoll wrote, and mbpoll what our driver wrote.
  ModbusDriver d(TestSettings(ReadyPort(ready[0])));
  ASSERT_EQ(d.Connect("MBT:127.0.0.1"), kOk);
  d.SetModbusSlave(2);
  std::vector<uint16_t> regs;
  ASSERT_EQ(ReadRegs(d, 2000, 3, regs), kOk);
  EXPECT_EQ(regs, (std::vector<uint16_t>{11, 22, 33}));
  ASSERT_EQ(WriteRegs(d, 2003, {44, 55}), kOk);

  args = base;
  args.insert(args.end(), {"-r", "2001", "-c", "5", "127.0.0.1"});
  ASSERT_EQ(RunProgram(args, out), 0) << out;
  const auto values = MbpollValues(out);
  EXPECT_EQ(values,
            (std::map<int, int>{{2001, 11}, {2002, 22}, {2003, 33}, {2004, 44}, {2005, 55}}));

  args = base;
  // Reference 101 is register 100.
  args.insert(args.end(), {"-r", "101", "-c", "2", "127.0.0.1"});
  ASSERT_EQ(RunProgram(args, out), 0) << out;
  EXPECT_EQ(MbpollValues(out), (std::map<int, int>{{101, 4660}, {102, 260}}));
}

TEST(Interop, MbpollReadsAndWritesTheSimulatorOverRtu) {
  PtyBridge bridge;
  ASSERT_TRUE(bridge.ok());
  Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(StartSimulator(sim, {"--rtu", bridge.endA(), "--slaves", "3,4"}, 1, ready));
  const std::vector<std::string> base{kMbpoll, "-m", "rtu", "-b", "19200", "-P",
                                      "none",  "-a", "4",   "-1", "-o",    "5"};
  std::string out;
  auto args = base;
  args.insert(args.end(), {"-r", "3001", bridge.endB(), "7", "8", "9"});
  ASSERT_EQ(RunProgram(args, out), 0) << out;
  args = base;
  args.insert(args.end(), {"-r", "3000", "-c", "4", bridge.endB()});
  ASSERT_EQ(RunProgram(args, out), 0) << out;
  // Reference 3000 is the register just below the written block and still reads 65535.
  EXPECT_EQ(MbpollValues(out),
            (std::map<int, int>{{3000, 65535}, {3001, 7}, {3002, 8}, {3003, 9}}));
  // Slave 5 is not on the line: mbpoll times out.
  args = base;
  // Index 8 is the value after "-a", so slave 4 is replaced by 5.
  args[8] = "5";
  // Adds -o 0.5 after the base's -o 5.
  args.insert(args.end(), {"-r", "101", "-o", "0.5", bridge.endB()});
  // The exit status is ignored; only the absence of value lines is checked.
  RunProgram(args, out);
  EXPECT_TRUE(MbpollValues(out).empty()) << out;
}

TEST(Interop, PymodbusMasterAgainstTheSimulatorOverTcp) {
  Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(StartSimulator(sim, {"--tcp", "127.0.0.1:0", "--slaves", "1-3"}, 1, ready));
  // The "host:port" part of the READY line is passed to the script as it stands.
  const std::string address = ready[0].substr(std::string("READY tcp ").size());
  std::string out;
  ASSERT_EQ(RunProgram(
                {kPython, kScripts + "/pymodbus_master.py", "--tcp", address, "--slave", "3"}, out),
            0)
      << out;
  // RunProgram has waited for the master to exit, so the driver sees everything it wrote.
  ModbusDriver d(TestSettings(ReadyPort(ready[0])));
  ASSERT_EQ(d.Connect("MBT:127.0.0.1"), kOk);
  CheckMasterOutput(out, 3, d);
}

TEST(Interop, PymodbusMasterAgainstTheSimulatorOverRtu) {
  PtyBridge bridge;
  ASSERT_TRUE(bridge.ok());
  Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(StartSimulator(sim, {"--rtu", bridge.endA(), "--slaves", "1,2"}, 1, ready));
  std::string out;
  ASSERT_EQ(
      RunProgram(
          {kPython, kScripts + "/pymodbus_master.py", "--rtu", bridge.endB(), "--slave", "2"}, out),
      0)
      << out;
  // With the master finished, the driver opens the same pty end it used.
  ModbusDriver d(TestSettings(0, bridge.endB()));
  ASSERT_EQ(d.Connect("MBS01:2"), kOk);
  ASSERT_NE(d.SetModbusDriverConf("COM1,19200,E,8,1,2000,AUTO"), 0) << d.LastError();
  CheckMasterOutput(out, 2, d);
}

TEST(Interop, OurDriverAgainstThePymodbusServerOverTcp) {
  Child server;
  ASSERT_TRUE(server.Start(
      {kPython, kScripts + "/pymodbus_server.py", "--tcp", "127.0.0.1:0", "--slaves", "1,2,3"}));
  // The server picks its own port and reports it in its READY line.
  const std::string ready = server.WaitLine("READY ");
  ASSERT_FALSE(ready.empty()) << server.output();
  ModbusDriver d(TestSettings(ReadyPort(ready)));
  ASSERT_EQ(d.Connect("MBT:127.0.0.1"), kOk) << d.LastError();
  CheckDriverAgainstPymodbusServer(d);
}

TEST(Interop, OurDriverAgainstThePymodbusServerOverRtu) {
  PtyBridge bridge;
  ASSERT_TRUE(bridge.ok());
  Child server;
  ASSERT_TRUE(server.Start(
      {kPython, kScripts + "/pymodbus_server.py", "--rtu", bridge.endA(), "--slaves", "1,2,3"}));
  // Over RTU the READY line carries no port and is only awaited.
  ASSERT_FALSE(server.WaitLine("READY ").empty()) << server.output();
  ModbusDriver d(TestSettings(0, bridge.endB()));
  ASSERT_EQ(d.Connect("MBS01:1"), kOk);
  ASSERT_NE(d.SetModbusDriverConf("COM1,19200,E,8,1,3000,AUTO"), 0) << d.LastError();
  CheckDriverAgainstPymodbusServer(d);
}
