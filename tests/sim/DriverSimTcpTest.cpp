// Our driver against our simulator over real TCP on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstring>

#include "Child.h"
#include "DriverHelpers.h"
#include "TempDir.h"
#include "config/ConfigFiles.h"
#include "config/Defaults.h"
#include "config/SwapConfigImage.h"
#include "driver/DriverCodes.h"

using namespace simtest;
using namespace qel::driver;

namespace {

// A simulator on a free port and a driver connected to it.
struct TcpRig {
  Child sim;
  std::vector<std::string> ready;
  std::unique_ptr<ModbusDriver> driver;

  explicit TcpRig(std::vector<std::string> args, int answerTimeoutMs = 5000) {
    args.insert(args.begin(), {"--tcp", "127.0.0.1:0"});
    if (!StartSimulator(sim, args, 1, ready)) return;
    DriverSettings s = TestSettings(ReadyPort(ready[0]));
    s.tcpAnswerTimeoutMs = answerTimeoutMs;
    driver = std::make_unique<ModbusDriver>(s);
  }
  bool Connected() { return driver && driver->Connect("MBT:127.0.0.1") == kOk; }
};

std::vector<uint16_t> Pattern(int seed, size_t n) {
  std::vector<uint16_t> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<uint16_t>(seed * 1000 + i * 7 + 1);
  return v;
}

} // namespace

TEST(DriverSimTcp, IdentifiesReadsAndWritesThreeCabinets) {
  TcpRig rig({"--slaves", "1-3"});
  ASSERT_TRUE(rig.Connected()) << rig.driver->LastError();
  ModbusDriver& d = *rig.driver;
  for (int slave = 1; slave <= 3; ++slave) {
    SCOPED_TRACE(slave);
    d.SetModbusSlave(slave);
    std::vector<std::string> objects;
    ASSERT_EQ(Identify(d, objects), kOk);
    ASSERT_GE(objects.size(), 6u);
    EXPECT_EQ(objects[4], "KAVRO");

    std::vector<uint16_t> regs;
    ASSERT_EQ(ReadRegs(d, 2000, 120, regs), kOk);
    EXPECT_EQ(regs, std::vector<uint16_t>(120, 0xFFFF)); // never configured
    const auto values = Pattern(slave, 120);
    ASSERT_EQ(WriteRegs(d, 2000, values), kOk);
    ASSERT_EQ(ReadRegs(d, 2000, 120, regs), kOk);
    EXPECT_EQ(regs, values);
    ASSERT_EQ(ReadRegs(d, 4400, 52, regs), kOk); // the tail of the image
    EXPECT_EQ(regs.size(), 52u);

    ASSERT_EQ(ReadRegs(d, 100, 26, regs), kOk);
    EXPECT_EQ(regs[0], 4660); // ready
    EXPECT_EQ(regs[1], 260);  // version 0x104
    ASSERT_EQ(ReadRegs(d, 1000, 42, regs), kOk);
    const int32_t volts = static_cast<int32_t>(regs[0] << 16 | regs[1]);
    EXPECT_NEAR(volts, 230000, 5000);
    ASSERT_EQ(ReadRegs(d, 1500, 21, regs), kOk);
  }
  // Each cabinet kept its own image.
  std::vector<uint16_t> regs;
  d.SetModbusSlave(2);
  ASSERT_EQ(ReadRegs(d, 2000, 120, regs), kOk);
  EXPECT_EQ(regs, Pattern(2, 120));
}

TEST(DriverSimTcp, ReadsTheLogbookAsFileRecords) {
  TcpRig rig({"--logbook-days", "5", "--logbook-events", "2"});
  ASSERT_TRUE(rig.Connected());
  ModbusDriver& d = *rig.driver;
  std::vector<uint16_t> regs;
  ASSERT_EQ(ReadRegs(d, 8000, 2, regs), kOk);
  const uint32_t n = static_cast<uint32_t>(regs[0]) << 16 | regs[1];
  ASSERT_GE(n, 5u * 59);
  std::vector<uint16_t> log;
  for (uint16_t file = 0; file * 120u < n; ++file) {
    const uint16_t len = static_cast<uint16_t>(std::min<uint32_t>(120, n - file * 120u));
    std::vector<uint16_t> part;
    ASSERT_EQ(ReadFile(d, file, len, part), kOk) << "file " << file;
    log.insert(log.end(), part.begin(), part.end());
  }
  // Walk it as the program does: daily records and their events.
  size_t pos = 0;
  int days = 0;
  while (pos < log.size()) {
    ASSERT_LE(pos + 59, log.size());
    const uint32_t date = static_cast<uint32_t>(log[pos]) << 16 | log[pos + 1];
    EXPECT_GT(date, 946080000u);
    const int events = static_cast<int16_t>(log[pos + 58]);
    ASSERT_GE(events, 0);
    ASSERT_LE(events, 2);
    pos += 59 + 12u * static_cast<unsigned>(events);
    ++days;
  }
  EXPECT_EQ(pos, log.size());
  EXPECT_EQ(days, 5);

  // A record of one register, and one past the end.
  ASSERT_EQ(ReadFile(d, 0, 1, regs), kOk);
  EXPECT_EQ(regs[0], log[0]);
  EXPECT_EQ(ReadFile(d, static_cast<uint16_t>(n / 120 + 1), 1, regs), kExceptionBase + 2);
}

TEST(DriverSimTcp, ExceptionAnswersBecomeCodes) {
  {
    TcpRig rig({});
    ASSERT_TRUE(rig.Connected());
    std::vector<uint16_t> regs;
    EXPECT_EQ(ReadRegs(*rig.driver, 4400, 60, regs), kExceptionBase + 2); // past 4451
    EXPECT_EQ(WriteRegs(*rig.driver, 1000, {1}), kExceptionBase + 2);     // measures are read-only
    ASSERT_EQ(ReadRegs(*rig.driver, 2000, 1, regs), kOk);                 // the line is still fine
  }
  {
    TcpRig rig({"--exception", "4"});
    ASSERT_TRUE(rig.Connected());
    std::vector<uint16_t> regs;
    EXPECT_EQ(ReadRegs(*rig.driver, 2000, 10, regs), kExceptionBase + 4);
  }
}

TEST(DriverSimTcp, TimeOutsThenRecovers) {
  // A silent unit, a dropped answer, then a late answer that must not be
  // taken for the answer to the next request.
  TcpRig rig({"--drop-count", "1", "--delay", "1500"}, 700);
  ASSERT_TRUE(rig.Connected());
  ModbusDriver& d = *rig.driver;
  std::vector<uint16_t> regs;
  EXPECT_EQ(ReadRegs(d, 100, 26, regs), kTimeout); // dropped
  EXPECT_EQ(ReadRegs(d, 100, 26, regs), kTimeout); // answered too late
  d.SetModbusSlave(9);                             // no such cabinet
  EXPECT_EQ(ReadRegs(d, 100, 26, regs), kTimeout);
  uint8_t from = 0;
  ModbusResponseApdu apdu;
  EXPECT_EQ(d.GetModbusResponse(from, nullptr, apdu), kNoRequest); // each answer taken once
}

TEST(DriverSimTcp, ReconnectsAfterTheCabinetClosesTheConnection) {
  TcpRig rig({"--close-after", "2"});
  ASSERT_TRUE(rig.Connected());
  std::vector<uint16_t> regs;
  ASSERT_EQ(ReadRegs(*rig.driver, 100, 26, regs), kOk);
  ASSERT_EQ(ReadRegs(*rig.driver, 100, 26, regs), kOk);
  // The connection is gone: this request may fail (line error) or find it
  // gone and reconnect; the one after must work in any case.
  const int third = ReadRegs(*rig.driver, 100, 26, regs);
  EXPECT_TRUE(third == kOk || third == kLineError) << third;
  EXPECT_EQ(ReadRegs(*rig.driver, 100, 26, regs), kOk);
}

TEST(DriverSimTcp, ConnectFailsWithoutServer) {
  // Bind a port, then free it: nobody listens there any more.
  Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(StartSimulator(sim, {"--tcp", "127.0.0.1:0"}, 1, ready));
  const int port = ReadyPort(ready[0]);
  sim.Stop();
  ModbusDriver d(TestSettings(port));
  EXPECT_EQ(d.Connect("MBT:127.0.0.1"), kLineError);
  EXPECT_FALSE(d.LastError().empty());
  std::vector<uint16_t> regs;
  EXPECT_NE(ReadRegs(d, 100, 1, regs), kOk);
}

TEST(DriverSimTcp, StatusCommandsAndClock) {
  TcpRig rig({"--logbook-days", "3"});
  ASSERT_TRUE(rig.Connected());
  ModbusDriver& d = *rig.driver;
  // Clock: 0, year-2000, month, day, hour, minute, ms (seconds x 1000).
  ASSERT_EQ(WriteRegs(d, 108, {0x0018, 0x0315, 0x0A1E, 12000}), kOk); // 21/03/2024 10:30:12
  std::vector<uint16_t> regs;
  ASSERT_EQ(ReadRegs(d, 108, 4, regs), kOk);
  EXPECT_EQ(regs[0], 0x0018);
  EXPECT_EQ(regs[1], 0x0315);
  EXPECT_EQ(regs[2] >> 8, 0x0A);
  EXPECT_LE(regs[2] & 0xFF, 0x1F); // still 10:30 or a minute later on a slow machine
  // Byte 14 bit 1 clears the logbook and reads back as 0.
  ASSERT_EQ(ReadRegs(d, 8000, 2, regs), kOk);
  ASSERT_NE(regs[1], 0);
  ASSERT_EQ(WriteRegs(d, 107, {0x0200}), kOk);
  ASSERT_EQ(ReadRegs(d, 8000, 2, regs), kOk);
  EXPECT_EQ(regs, (std::vector<uint16_t>{0, 0}));
  ASSERT_EQ(ReadRegs(d, 107, 1, regs), kOk);
  EXPECT_EQ(regs[0] >> 8, 0);
}

TEST(DriverSimTcp, LoadsAndSavesTheConfigurationFiles) {
  qeltest::TempDir dir;
  qel::ConfigRecord rec;
  qel::ResetToDefaults(rec);
  std::strcpy(rec.cabinetId, "ARMOIRE 12");
  rec.latDeg = 45;
  const std::string in = dir.file("in.qel"), out = dir.file("out.qel");
  std::string error;
  ASSERT_TRUE(qel::SaveConfigFiles(in, rec, &error)) << error;

  TcpRig rig({"--config", in, "--save-config", out});
  ASSERT_TRUE(rig.Connected());
  // The whole image in chunks of 120 registers, as the link reads it.
  std::vector<uint8_t> image;
  for (int first = 2000; first <= 4451; first += 120) {
    std::vector<uint16_t> regs;
    ASSERT_EQ(ReadRegs(*rig.driver, static_cast<uint16_t>(first),
                       static_cast<uint16_t>(std::min(120, 4452 - first)), regs),
              kOk);
    for (uint16_t r : regs) {
      image.push_back(static_cast<uint8_t>(r >> 8));
      image.push_back(static_cast<uint8_t>(r & 0xFF));
    }
  }
  ASSERT_EQ(image.size(), qel::kConfigRecordSize);
  qel::SwapConfigImage(image.data());
  EXPECT_EQ(0, std::memcmp(image.data(), &rec, qel::kConfigRecordSize));

  // Change the identification (bytes 0..19 = registers 2000..2009), stop.
  ASSERT_EQ(WriteRegs(*rig.driver, 2000, {0x4E4F, 0x5556, 0x4541, 0x5500}), kOk); // "NOUVEAU"
  EXPECT_EQ(rig.sim.Stop(), 0);
  qel::ConfigRecord saved;
  ASSERT_TRUE(qel::LoadConfigFiles(out, saved, &error)) << error;
  EXPECT_STREQ(saved.cabinetId, "NOUVEAU");
  EXPECT_EQ(saved.latDeg, 45);
}

TEST(DriverSimTcp, TraceFileHoldsEveryFrame) {
  qeltest::TempDir dir;
  Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(StartSimulator(sim, {"--tcp", "127.0.0.1:0"}, 1, ready));
  DriverSettings s = TestSettings(ReadyPort(ready[0]));
  s.tracePath = dir.file("trace.txt");
  {
    ModbusDriver d(s);
    ASSERT_EQ(d.Connect("MBT:127.0.0.1"), kOk);
    std::vector<uint16_t> regs;
    ASSERT_EQ(ReadRegs(d, 2000, 15, regs), kOk);
  }
  const std::string trace = qeltest::ReadBytes(s.tracePath);
  // MBAP (transaction 1, protocol 0, length 6, unit 1) then the PDU.
  EXPECT_NE(trace.find("TX 00 01 00 00 00 06 01 03 07 D0 00 0F"), std::string::npos) << trace;
  EXPECT_NE(trace.find("RX 00 01 00 00 00 21 01 03 1E FF FF"), std::string::npos) << trace;
}
