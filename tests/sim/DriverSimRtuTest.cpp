// Our driver against our simulator over RTU, through a pair of
// pseudo-terminals standing for the cable (and for the modem's line).
#include <gtest/gtest.h>

#include "Child.h"
#include "DriverHelpers.h"
#include "PtyBridge.h"
#include "driver/DriverCodes.h"

using namespace simtest;
using namespace qel::driver;

namespace {

constexpr const char* kSerialLine = "COM1,19200,E,8,1,2000,AUTO";

struct RtuRig {
  PtyBridge bridge;
  Child sim;
  std::vector<std::string> ready;
  std::unique_ptr<ModbusDriver> driver;

  explicit RtuRig(std::vector<std::string> args) {
    if (!bridge.ok()) return;
    args.insert(args.begin(), {"--rtu", bridge.endA()});
    if (StartSimulator(sim, args, 1, ready))
      driver = std::make_unique<ModbusDriver>(TestSettings(0, bridge.endB()));
  }
  bool Open(const char* line = kSerialLine) {
    return driver && driver->Connect("MBS01:1") == kOk && driver->SetModbusDriverConf(line) != 0;
  }
};

} // namespace

TEST(DriverSimRtu, ThreeCabinetsOnOneLine) {
  RtuRig rig({"--slaves", "1,2,3", "--logbook-days", "4"});
  ASSERT_TRUE(rig.Open()) << (rig.driver ? rig.driver->LastError() : "no simulator");
  ModbusDriver& d = *rig.driver;
  for (int slave = 1; slave <= 3; ++slave) {
    SCOPED_TRACE(slave);
    d.SetModbusSlave(slave);
    std::vector<std::string> objects;
    ASSERT_EQ(Identify(d, objects), kOk) << d.LastError();
    ASSERT_GE(objects.size(), 6u);
    EXPECT_EQ(objects[4], "KAVRO");
    std::vector<uint16_t> values(120), regs;
    for (size_t i = 0; i < values.size(); ++i)
      values[i] = static_cast<uint16_t>(0xA500 + slave * 16 + i);
    ASSERT_EQ(WriteRegs(d, 2120, values), kOk);
    ASSERT_EQ(ReadRegs(d, 2120, 120, regs), kOk);
    EXPECT_EQ(regs, values);
    ASSERT_EQ(ReadFile(d, 0, 120, regs), kOk);
    ASSERT_EQ(ReadFile(d, 0, 1, values), kOk);
    EXPECT_EQ(values[0], regs[0]);
  }
}

TEST(DriverSimRtu, SilentSlaveAndExceptions) {
  RtuRig rig({"--slaves", "1"});
  ASSERT_TRUE(rig.Open("COM1,19200,E,8,1,1500,AUTO"));
  ModbusDriver& d = *rig.driver;
  std::vector<uint16_t> regs;
  d.SetModbusSlave(7); // nobody answers to 7 on this line
  EXPECT_EQ(ReadRegs(d, 100, 26, regs), kTimeout);
  d.SetModbusSlave(1);
  EXPECT_EQ(ReadRegs(d, 99, 2, regs), kExceptionBase + 2);
  EXPECT_EQ(ReadRegs(d, 100, 26, regs), kOk);
}

TEST(DriverSimRtu, FramesArrivingInPiecesStillMakeOneFrame) {
  // On a pseudo-terminal speed means nothing: the pauses of a slow or
  // buffered line are made by cutting every write into 3-byte pieces
  // 4 ms apart. Both ends wait far longer than that before taking a pause
  // for the end of a frame (a loaded machine may stretch the pauses).
  RtuRig rig({"--slaves", "1", "--silence", "2000"});
  rig.bridge.SetSplitting(3, 4);
  ASSERT_TRUE(rig.Open("COM1,19200,E,8,1,10000,1000"));
  std::vector<uint16_t> values(120, 0x1234), regs;
  values[0] = 0x0103; // bytes that look like a frame start must not confuse the reader
  ASSERT_EQ(WriteRegs(*rig.driver, 3000, values), kOk);
  ASSERT_EQ(ReadRegs(*rig.driver, 3000, 120, regs), kOk);
  EXPECT_EQ(regs, values);
  std::vector<std::string> objects;
  ASSERT_EQ(Identify(*rig.driver, objects), kOk);
}

TEST(DriverSimRtu, APauseLongerThanTheSilenceBreaksTheAnswer) {
  // Pieces 150 ms apart: the driver (silence 20 ms) sees a cut answer.
  RtuRig rig({"--slaves", "1", "--silence", "1000"});
  ASSERT_TRUE(rig.Open("COM1,19200,E,8,1,3000,20"));
  rig.bridge.SetSplitting(100, 150);
  std::vector<uint16_t> regs;
  EXPECT_EQ(ReadRegs(*rig.driver, 2000, 120, regs), kMalformed);
}

TEST(DriverSimRtu, DialsThroughTheModemAndHangsUp) {
  RtuRig rig({"--slaves", "1,2", "--modem", "--modem-guard", "200"});
  ASSERT_TRUE(rig.driver);
  ModbusDriver& d = *rig.driver;
  ASSERT_EQ(d.Connect("MBS01:2"), kOk);
  ASSERT_NE(
      d.SetModbusDriverConf("COM1,19200,E,8,1,2000,AUTO,0123456789,OPEN,NONE,Modem Hayes standard"),
      0)
      << d.LastError();
  EXPECT_TRUE(d.ModemOnline());
  std::vector<std::string> objects;
  ASSERT_EQ(Identify(d, objects), kOk);
  EXPECT_EQ(objects[4], "KAVRO");
  std::vector<uint16_t> regs;
  ASSERT_EQ(ReadRegs(d, 100, 26, regs), kOk);
  EXPECT_EQ(regs[0], 4660);
  // A register run holding "+++" must not hang up the call.
  ASSERT_EQ(WriteRegs(d, 2000, {0x2B2B, 0x2B2B, 0x2B2B}), kOk);
  ASSERT_EQ(ReadRegs(d, 2000, 3, regs), kOk);

  ASSERT_NE(d.SetModbusDriverConf("COM1,19200,E,8,1,2000,AUTO,,CLOSE,NONE,"), 0);
  EXPECT_FALSE(d.ModemOnline());
  EXPECT_EQ(ReadRegs(d, 100, 26, regs), kNotConnected);

  // And dial again on the same line.
  ASSERT_NE(d.SetModbusDriverConf("COM1,19200,E,8,1,2000,AUTO,0123456789,OPEN,RTC,Inconnu"), 0)
      << d.LastError();
  ASSERT_EQ(ReadRegs(d, 100, 1, regs), kOk);
}

TEST(DriverSimRtu, FailedDialIsReported) {
  RtuRig rig({"--modem", "--refuse-dial"});
  ASSERT_TRUE(rig.driver);
  ASSERT_EQ(rig.driver->Connect("MBS01:1"), kOk);
  EXPECT_EQ(rig.driver->SetModbusDriverConf(
                "COM1,19200,E,8,1,2000,AUTO,0123456789,OPEN,NONE,Modem Hayes standard"),
            0);
  EXPECT_NE(rig.driver->LastError().find("NO CARRIER"), std::string::npos)
      << rig.driver->LastError();
  EXPECT_FALSE(rig.driver->ModemOnline());
}

TEST(DriverSimRtu, CabinetHangingUpEndsTheCall) {
  RtuRig rig({"--modem", "--modem-guard", "200", "--close-after", "1"});
  ASSERT_TRUE(rig.driver);
  ASSERT_EQ(rig.driver->Connect("MBS01:1"), kOk);
  ASSERT_NE(rig.driver->SetModbusDriverConf(
                "COM1,19200,E,8,1,1000,AUTO,0123456789,OPEN,NONE,Modem Hayes standard"),
            0);
  std::vector<uint16_t> regs;
  ASSERT_EQ(ReadRegs(*rig.driver, 100, 1, regs), kOk);
  // The modem now says NO CARRIER and stops passing data.
  EXPECT_EQ(ReadRegs(*rig.driver, 100, 1, regs), kLineError);
  EXPECT_FALSE(rig.driver->ModemOnline());
  EXPECT_EQ(ReadRegs(*rig.driver, 100, 1, regs), kNotConnected);
}
