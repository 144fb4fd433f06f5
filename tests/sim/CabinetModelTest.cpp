// The simulated cabinet without any line: register map, status commands,
// clock, logbook, identification, modem emulation, command line.
#include <gtest/gtest.h>

#include <cstring>

#include "Cabinet.h"
#include "Logbook.h"
#include "ModemEmulator.h"
#include "Responder.h"
#include "SimOptions.h"
#include "config/Defaults.h"
#include "modbus/Pdu.h"

using namespace qelsim;
using qel::modbus::Bytes;

namespace {
// Shared test clock for the cabinet calls; later reads add seconds to it to let the simulated
// clock move.
constexpr double kNow = 1700000000.0; // 14/11/2023 22:13:20 UTC
}

// Read returns 0 when the whole range lies inside one register block, and otherwise the Modbus
// illegal data address exception, 2. For example {99, 2} starts one register early and {125, 2}
// runs one past the 26-register status block from 100.
TEST(CabinetModel, RegisterBlocksAndTheirLimits) {
  Cabinet c(1, LogbookOptions{}, kNow);
  struct Case {
    uint16_t start, count;
    uint8_t code;
  };
  const Case reads[] = {
      {100, 26, 0},  {99, 2, 2},   {125, 2, 2},    {1000, 42, 0}, {1041, 2, 2},
      {1500, 21, 0}, {1520, 2, 2}, {2000, 120, 0}, {4400, 52, 0}, {4400, 53, 2},
      {8000, 2, 0},  {8001, 2, 2}, {0, 1, 2},      {1999, 1, 2},
  };
  for (const auto& r : reads) {
    std::vector<uint16_t> out;
    EXPECT_EQ(c.Read(r.start, r.count, kNow, out), r.code) << r.start << "+" << r.count;
  }
  // Writable: the configuration image and the status block only.
  EXPECT_EQ(c.Write(4451, {1}, kNow), 0);
  // Two registers from 4451 run past the block that ends at 4451, and the blocks at 1000 and 8000
  // refuse writes with exception 2.
  EXPECT_EQ(c.Write(4451, {1, 2}, kNow), 2);
  EXPECT_EQ(c.Write(1000, {1}, kNow), 2);
  EXPECT_EQ(c.Write(8000, {0, 0}, kNow), 2);
  // What the cabinet measures itself does not change by a write.
  EXPECT_EQ(c.Write(100, {0, 0, 0, 0, 0}, kNow), 0);
  // The write to 100..104 was accepted, yet the block reads back the cabinet's own values.
  std::vector<uint16_t> status;
  c.Read(100, 26, kNow, status);
  EXPECT_EQ(status[0], 4660);
  EXPECT_EQ(status[1], 260);
  EXPECT_EQ(status[2] & 0xFF, 1);  // cycle byte 5
  EXPECT_EQ(status[4] >> 8, 0x41); // state byte 8
}

// The image packs the record's bytes two to a register from 2000, first byte in the high half, so
// byte b lands in register 2000 + b/2: byte 40 goes to 2020 and byte 4610 to 2305. Reading it back
// with Config gives the same bytes.
TEST(CabinetModel, ConfigurationImageIsTheRecordInWireOrder) {
  Cabinet c(1, LogbookOptions{}, kNow);
  qel::ConfigRecord rec;
  qel::ResetToDefaults(rec);
  c.SetConfig(rec);
  std::vector<uint16_t> regs;
  ASSERT_EQ(c.Read(2000, 2, kNow, regs), 0);
  EXPECT_EQ(regs[0], '<' << 8 | 'N'); // cabinetId "<NC>", first character high
  ASSERT_EQ(c.Read(2020, 1, kNow, regs), 0);
  EXPECT_EQ(regs[0], 1); // slaveAddress, byte 40, one register
  ASSERT_EQ(c.Read(2000 + 4610 / 2, 1, kNow, regs), 0);
  EXPECT_EQ(regs[0], 150); // first regulation limit
  const qel::ConfigRecord back = c.Config();
  EXPECT_EQ(0, std::memcmp(&back, &rec, sizeof rec));

  // A blank configuration reads 255 in the first byte of deviceName.
  c.SetBlankConfig();
  EXPECT_EQ(static_cast<uint8_t>(c.Config().deviceName[0]), 255); // never configured
}

TEST(CabinetModel, ClockRunsFromItsLastSettingAndCommandsAct) {
  Cabinet c(1, LogbookOptions{3, 2, 1, false, 260}, kNow);
  // Set 21/03/2024 10:30:12.
  ASSERT_EQ(c.Write(108, {0x0018, 0x0315, 0x0A1E, 12000}, kNow), 0);
  std::vector<uint16_t> regs;
  // The read comes 61.5 s after the setting: 10:30:12 plus 61.5 s is 10:31:13.5, so the minute
  // byte becomes 0x1F and the milliseconds 13500. The year byte 0x18 is 24, and 12000 ms is 12 s.
  ASSERT_EQ(c.Read(108, 4, kNow + 61.5, regs), 0);
  EXPECT_EQ(regs, (std::vector<uint16_t>{0x0018, 0x0315, 0x0A1F, 13500})); // 10:31:13.5
  // An impossible date leaves the clock running.
  ASSERT_EQ(c.Write(108, {0x0018, 0x0D01, 0x0000, 0}, kNow + 100), 0);
  ASSERT_EQ(c.Read(108, 4, kNow + 100, regs), 0);
  EXPECT_EQ(regs[1], 0x0315);
  // Delays and the time-zone date-time are kept as written.
  ASSERT_EQ(c.Write(112, {0x0018, 0x0101, 0x0000, 0, 0x0001, 0x86A0}, kNow), 0);
  ASSERT_EQ(c.Read(112, 6, kNow + 5, regs), 0);
  EXPECT_EQ(regs[4] << 16 | regs[5], 100000);

  // The high byte of register 107 is a command: 1 resets the cabinet, after which it has a
  // logbook, and 2 clears the logbook.
  ASSERT_EQ(c.Write(107, {0x0100}, kNow), 0); // reset
  EXPECT_EQ(c.resets(), 1);
  EXPECT_FALSE(c.Logbook().empty());
  ASSERT_EQ(c.Write(107, {0x0200}, kNow), 0); // clear the logbook
  EXPECT_TRUE(c.Logbook().empty());
  ASSERT_EQ(c.Read(107, 1, kNow, regs), 0);
  EXPECT_EQ(regs[0] >> 8, 0); // the command byte reads back clear
  // Forcing level 2 in byte 11 shows as the running level in byte 9.
  ASSERT_EQ(c.Write(105, {0x0002}, kNow), 0);
  ASSERT_EQ(c.Read(104, 1, kNow, regs), 0);
  EXPECT_EQ(regs[0] & 3, 2);
}

// Registers 1000 + 2k and the next hold measure k as a signed 32-bit value, high word first, in
// thousandths. Values 0-2 are voltages, 3-5 currents, 9-11 power factors, and 12-14 and 18-20 are
// the P and S of the check below.
TEST(CabinetModel, MeasuresArePlausible) {
  Cabinet c(2, LogbookOptions{}, kNow);
  std::vector<uint16_t> regs;
  ASSERT_EQ(c.Read(1000, 42, kNow, regs), 0);
  auto value = [&](int k) {
    return static_cast<int32_t>(static_cast<uint32_t>(regs[2 * k]) << 16 | regs[2 * k + 1]) /
           1000.0;
  };
  for (int p = 0; p < 3; ++p) {
    EXPECT_NEAR(value(p), 230, 5);         // input voltage
    EXPECT_GT(value(3 + p), 4.0);          // current, above the display threshold
    EXPECT_NEAR(value(9 + p), 0.92, 0.03); // power factor
    // P = S cos phi, within the rounding of cos phi to thousandths.
    EXPECT_NEAR(value(12 + p), value(18 + p) * value(9 + p), value(18 + p) * 0.001);
  }
}

TEST(CabinetModel, LogbookWalksAsTheProgramReadsIt) {
  // Integer division drops the seconds of the day, giving the UTC midnight at or before the test
  // clock.
  const int64_t midnight = 1700000000 / 86400 * 86400;
  for (const bool corrupt : {false, true}) {
    SCOPED_TRACE(corrupt);
    // Each day is kDailyRegisters registers, holding a 32-bit date high word first and an event
    // count at offset 58, followed by that many events of kEventRegisters each. A count above 20
    // ends the walk. The corrupt logbook has one zero date and one such count, and the walk still
    // ends exactly at its size.
    const auto log = GenerateLogbook(LogbookOptions{10, 20, 5, corrupt, 260}, midnight);
    size_t pos = 0;
    int days = 0, zeroDates = 0, badCounts = 0;
    while (pos < log.size()) {
      ASSERT_LE(pos + kDailyRegisters, log.size());
      const uint32_t date = static_cast<uint32_t>(log[pos]) << 16 | log[pos + 1];
      zeroDates += date == 0;
      if (date != 0) {
        EXPECT_EQ(date % 86400, 0u);
        EXPECT_LT(date, midnight);
      }
      const int events = static_cast<int16_t>(log[pos + 58]);
      ++days;
      pos += kDailyRegisters;
      if (events > 20) {
        ++badCounts;
        break;
      }
      for (int e = 0; e < events; ++e, pos += kEventRegisters) {
        ASSERT_LE(pos + kEventRegisters, log.size());
        EXPECT_GE(log[pos], 1);
        EXPECT_LE(log[pos], 27);
      }
    }
    EXPECT_EQ(pos, log.size());
    EXPECT_EQ(days, 10);
    EXPECT_EQ(zeroDates, corrupt ? 1 : 0);
    EXPECT_EQ(badCounts, corrupt ? 1 : 0);
  }
  EXPECT_TRUE(GenerateLogbook(LogbookOptions{0, 3, 1, false, 260}, midnight).empty());
  // The largest logbook still fits the program's buffer.
  EXPECT_LE(GenerateLogbook(LogbookOptions{1000, 20, 1, false, 260}, midnight).size(),
            kMaxLogbookRegisters);
}

TEST(CabinetModel, FileRecordsAndIdentification) {
  Cabinet c(1, LogbookOptions{3, 0, 1, false, 260}, kNow); // 3 x 59 = 177 registers
  ASSERT_EQ(c.Logbook().size(), 177u);
  std::vector<uint16_t> out;
  // File records hold 120 registers each, with file f, record r at register f*120 + r. So file 1
  // holds registers 120-176 and 57 is its largest count, while {0, 100, 21} would run past
  // register 119 of file 0.
  EXPECT_EQ(c.ReadFile({0, 0, 120}, out), 0);
  EXPECT_EQ(out[0], c.Logbook()[0]);
  EXPECT_EQ(c.ReadFile({1, 0, 57}, out), 0);
  EXPECT_EQ(out[56], c.Logbook()[176]);
  EXPECT_EQ(c.ReadFile({1, 0, 58}, out), 2);   // past the end
  EXPECT_EQ(c.ReadFile({0, 100, 21}, out), 2); // past the file

  // Read codes follow Modbus device identification: 1 returns the basic objects from 0, and 4
  // returns one object. An unknown object gives exception 2 and an unknown read code exception 3.
  std::vector<qel::modbus::DeviceObject> objects;
  ASSERT_EQ(c.Identification(1, 0, objects), 0);
  ASSERT_GE(objects.size(), 6u);
  EXPECT_EQ(std::string(objects[4].value.begin(), objects[4].value.end()), "KAVRO");
  EXPECT_EQ(std::string(objects[2].value.begin(), objects[2].value.end()), "V1.04");
  ASSERT_EQ(c.Identification(4, 5, objects), 0);
  EXPECT_EQ(objects.size(), 1u);
  EXPECT_EQ(c.Identification(4, 9, objects), 2);
  EXPECT_EQ(c.Identification(5, 0, objects), 3);

  // Other devices on the line: the fifth object and the object count.
  struct Case {
    Identity identity;
    size_t objects;
    const char* fifth;
  };
  const Case others[] = {{Identity::OtherProduct, 7, "KAVRO2"},
                         {Identity::ShortAnswer, 5, "KAVRO"}};
  for (const auto& o : others) {
    c.SetIdentity(o.identity);
    ASSERT_EQ(c.Identification(1, 0, objects), 0);
    ASSERT_EQ(objects.size(), o.objects);
    EXPECT_EQ(std::string(objects[4].value.begin(), objects[4].value.end()), o.fifth);
  }
}

TEST(CabinetModel, FaultsAimedAtSomeRequests) {
  std::vector<FaultTarget> targets;
  // Items are function codes, and here a register range is accepted after function 3 only. An
  // empty item, code 0 or 128, a range on 20, a lone start, a reversed range or one reaching 70000
  // is refused.
  ASSERT_TRUE(ParseFaultTargets("16,20,3:2100-4451", targets));
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[2].function, 3);
  EXPECT_EQ(targets[2].first, 2100);
  EXPECT_EQ(targets[2].last, 4451);
  for (const char* bad : {"", "0", "128", "16,", "20:1-2", "3:5", "3:9-8", "3:1-70000", "x"})
    EXPECT_FALSE(ParseFaultTargets(bad, targets)) << bad;

  FaultOptions options;
  options.dropCount = 2;
  ASSERT_TRUE(ParseFaultTargets("16,3:2100-4451", options.targets));
  FaultState faults(options);
  // A target with a range matches a request whose registers overlap it: 2000 + 120 - 1 = 2119
  // reaches 2100, but 2000 + 100 - 1 = 2099 does not. A target without a range matches any request
  // of its function.
  EXPECT_TRUE(faults.Targets(16, 100, 1));
  EXPECT_TRUE(faults.Targets(3, 2000, 120)); // 2000..2119 meets 2100
  EXPECT_FALSE(faults.Targets(3, 2000, 100));
  EXPECT_FALSE(faults.Targets(3, 100, 26));
  EXPECT_FALSE(faults.Targets(20, 0, 0));

  // Through the responder: reads of the status block pass, the first two
  // writes go unanswered, the third is answered.
  std::map<int, std::unique_ptr<Cabinet>> cabinets;
  cabinets[1] = std::make_unique<Cabinet>(1, LogbookOptions{}, kNow);
  Responder responder(cabinets, faults);
  // The read asks for 26 registers from 100 (0x64), which no target covers. The write puts one
  // register, 0x1234, at 2000 (0x07D0) with function 16, which the bare 16 target covers. With
  // dropCount 2 the first two targeted requests get no answer, and Handle returns false for them.
  const Bytes read{0x03, 0x00, 0x64, 0x00, 0x1A};
  const Bytes write{0x10, 0x07, 0xD0, 0x00, 0x01, 0x02, 0x12, 0x34};
  Bytes answer;
  EXPECT_TRUE(responder.Handle(1, read, kNow, answer));
  EXPECT_FALSE(responder.Handle(1, write, kNow, answer));
  EXPECT_TRUE(responder.Handle(1, read, kNow, answer));
  EXPECT_FALSE(responder.Handle(1, write, kNow, answer));
  ASSERT_TRUE(responder.Handle(1, write, kNow, answer));
  EXPECT_EQ(answer[0], 0x10);

  options.targets.clear();
  options.dropCount = 0;
  options.delayMs = 700;
  options.exceptionCode = 6;
  // Only function 20 is aimed at now, with no drops, a 700 ms delay and exception 6.
  ASSERT_TRUE(ParseFaultTargets("20", options.targets));
  FaultState busy(options);
  Responder aimed(cabinets, busy);
  ASSERT_TRUE(aimed.Handle(1, read, kNow, answer));
  EXPECT_EQ(answer[0], 0x03);
  EXPECT_EQ(aimed.answerDelayMs(), 0);
  const Bytes file{0x14, 0x07, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
  ASSERT_TRUE(aimed.Handle(1, file, kNow, answer));
  // Function 20 (0x14) gets an exception answer, 0x80 | 0x14 = 0x94 with code 6, and only this
  // aimed answer carries the delay.
  EXPECT_EQ(answer, (Bytes{0x94, 0x06}));
  EXPECT_EQ(aimed.answerDelayMs(), 700);
}

namespace {
std::string Text(const Bytes& b) {
  return std::string(b.begin(), b.end());
}
} // namespace

// The first argument behaves as the escape guard time in ms; passing true as the second makes
// dials fail.
TEST(ModemEmulation, DialsCarriesDataAndEscapes) {
  ModemEmulator m(1000, false);
  Bytes reply, data;
  const std::string init = "ATZ\rATE0V1\r";
  m.Feed(reinterpret_cast<const uint8_t*>(init.data()), init.size(), 0, reply, data);
  EXPECT_EQ(Text(reply), "ATZ\r\r\nOK\r\nATE0V1\r\r\nOK\r\n"); // echo until E0
  reply.clear();
  const std::string dial = "ATDT0123456789\r";
  m.Feed(reinterpret_cast<const uint8_t*>(dial.data()), dial.size(), 10, reply, data);
  EXPECT_EQ(Text(reply), "\r\nCONNECT 19200\r\n");
  EXPECT_TRUE(m.online());
  reply.clear();

  // Online: bytes pass, "+++" inside data too.
  const Bytes frame{0x01, 0x2B, 0x2B, 0x2B, 0x0E};
  m.Feed(frame.data(), frame.size(), 20, reply, data);
  EXPECT_EQ(data, frame);
  data.clear();
  // "+++" right after data is data as well (no guard time before it).
  const Bytes plus{'+', '+', '+'};
  // This +++ comes 480 ms after the last data, under the 1000 ms guard, so it stays data and the
  // Tick at 3000 does not escape.
  m.Feed(plus.data(), plus.size(), 500, reply, data);
  m.Tick(3000, reply);
  EXPECT_TRUE(m.online());
  EXPECT_TRUE(reply.empty());
  EXPECT_EQ(data, plus);
  data.clear();
  // Guard, "+++", guard: command mode, call still up.
  m.Feed(plus.data(), plus.size(), 5000, reply, data);
  EXPECT_TRUE(data.empty());
  // Half a guard after the +++ the call stays online. A full guard later, at 6000, the modem
  // enters command mode, keeps the carrier and answers OK.
  m.Tick(5500, reply);
  EXPECT_TRUE(m.online());
  m.Tick(6000, reply);
  EXPECT_FALSE(m.online());
  EXPECT_TRUE(m.carrier());
  EXPECT_EQ(Text(reply), "\r\nOK\r\n");
  reply.clear();
  const std::string hang = "ATH\r";
  // ATH hangs up, so the following ATO finds no call and answers NO CARRIER; an unknown line
  // answers ERROR.
  m.Feed(reinterpret_cast<const uint8_t*>(hang.data()), hang.size(), 7000, reply, data);
  EXPECT_FALSE(m.carrier());
  EXPECT_EQ(Text(reply), "\r\nOK\r\n");
  reply.clear();
  const std::string online = "ATO\r";
  m.Feed(reinterpret_cast<const uint8_t*>(online.data()), online.size(), 7100, reply, data);
  EXPECT_EQ(Text(reply), "\r\nNO CARRIER\r\n");
  reply.clear();
  const std::string junk = "HELLO\r";
  m.Feed(reinterpret_cast<const uint8_t*>(junk.data()), junk.size(), 7200, reply, data);
  EXPECT_EQ(Text(reply), "\r\nERROR\r\n");
}

TEST(ModemEmulation, RefusedCallAndDroppedCarrier) {
  ModemEmulator refusing(1000, true);
  Bytes reply, data;
  const std::string dial = "ATD0123\r";
  refusing.Feed(reinterpret_cast<const uint8_t*>(dial.data()), dial.size(), 0, reply, data);
  EXPECT_NE(Text(reply).find("NO CARRIER"), std::string::npos);
  EXPECT_FALSE(refusing.online());

  ModemEmulator m(1000, false);
  reply.clear();
  m.Feed(reinterpret_cast<const uint8_t*>(dial.data()), dial.size(), 0, reply, data);
  ASSERT_TRUE(m.online());
  reply.clear();
  // Dropping the carrier of a live call reports NO CARRIER and leaves data mode.
  m.DropCarrier(reply);
  EXPECT_EQ(Text(reply), "\r\nNO CARRIER\r\n");
  EXPECT_FALSE(m.online());
}

TEST(SimCommandLine, OptionsAndSlaveLists) {
  std::vector<int> slaves;
  // Slave lists take single addresses and ascending ranges within 1..247; duplicates, empty items
  // and open ranges are refused.
  EXPECT_TRUE(ParseSlaveList("1,2,5-7", slaves));
  EXPECT_EQ(slaves, (std::vector<int>{1, 2, 5, 6, 7}));
  for (const char* bad : {"", "0", "248", "1,1", "3-1", "1-", "a", "1,,2"})
    EXPECT_FALSE(ParseSlaveList(bad, slaves)) << bad;

  SimOptions o;
  std::string error;
  const char* defaults[] = {"sim"};
  ASSERT_TRUE(ParseSimOptions(1, defaults, o, error));
  ASSERT_EQ(o.tcp.size(), 1u);
  EXPECT_EQ(o.tcp[0].host, "127.0.0.1");
  EXPECT_EQ(o.tcp[0].port, 1502);
  const char* many[] = {"sim",   "--tcp",     "127.0.0.1:0",      "--rtu", "/dev/null",
                        "--rtu", "/dev/zero", "--slaves",         "3-4",   "--drop",
                        "25",    "--modem",   "--corrupt-logbook"};
  ASSERT_TRUE(ParseSimOptions(13, many, o, error)) << error;
  EXPECT_EQ(o.rtu.size(), 2u);
  EXPECT_EQ(o.faults.dropPercent, 25);
  EXPECT_TRUE(o.modem);
  EXPECT_TRUE(o.logbook.corrupt);
  const char* bad[][3] = {{"sim", "--tcp", "localhost:1502"},
                          {"sim", "--drop", "101"},
                          {"sim", "--logbook-days", "-1"},
                          {"sim", "--logbook-days", "5556"},
                          {"sim", "--logbook-registers", "327681"},
                          {"sim", "--fault-on", "20:0-10"},
                          {"sim", "--foreign-slaves", "248"},
                          {"sim", "--frobnicate", "1"},
                          {"sim", "--slaves", "0"}};
  const char* more[] = {"sim",    "--foreign-slaves", "4,6", "--short-ident-slaves",
                        "5",      "--fault-on",       "20",  "--logbook-registers",
                        "327680", "--logbook-days",   "5555"};
  ASSERT_TRUE(ParseSimOptions(11, more, o, error)) << error;
  EXPECT_EQ(o.foreignSlaves, (std::vector<int>{4, 6}));
  EXPECT_EQ(o.shortIdentSlaves, (std::vector<int>{5}));
  ASSERT_EQ(o.faults.targets.size(), 1u);
  EXPECT_EQ(o.faults.targets[0].function, 20);
  EXPECT_EQ(o.logbook.registers, 327680);
  EXPECT_EQ(o.logbook.days, 5555);
  // Each bad pair fails and leaves a message. Together with the accepted calls above, this marks
  // the edges: a host name instead of an address, --drop 101, -1 or 5556 days, and 327681
  // registers are refused.
  for (const auto& b : bad) {
    EXPECT_FALSE(ParseSimOptions(3, b, o, error)) << b[1];
    EXPECT_FALSE(error.empty());
  }
}
