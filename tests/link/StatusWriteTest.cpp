// The status-block byte writes of the live pages (forced level, bypass,
// reset) over a scripted cabinet.
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "devicepages/BypassTest.h"
#include "live/VoltageTest.h"
#include "transfer/DocumentTransfer.h"

namespace {

using namespace qel;
using linktest::FakeLink;
using linktest::SentRequest;

// The fixture tests seed a register of cabinet 1, wait until the link's poll has copied it into
// the live bytes, then call one status command and check the write requests sent and the value the
// cabinet ends up holding. Status byte n sits in register 100 + n/2, with the even byte high, so
// every command must send the neighbouring byte back with the value last read. CabinetHolds clears
// the request log so that earlier poll traffic is not counted.
class StatusWrite : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(f.StartOnBlankCabinet(1)); }
  // Sets a register of the cabinet and waits until the poll has read it.
  void CabinetHolds(int reg, uint16_t value) {
    {
      // The scripted line is shared with the poll thread, so cabinet registers are touched only
      // under its lock.
      std::lock_guard g(f.line().lock());
      f.line().cabinets[1].registers[static_cast<size_t>(reg)] = value;
    }
    // Register 100 holds live bytes 0 and 1, so register 105 maps to byte 10; the wait compares
    // the high byte with the even byte and the low byte with the odd one.
    const size_t byte = 2 * static_cast<size_t>(reg - 100);
    ASSERT_TRUE(linktest::WaitFor([&] {
      uint8_t b[2];
      return f.link().CopyLiveBytes(byte, 2, b) && b[0] == (value >> 8) && b[1] == (value & 0xFF);
    }));
    f.line().ClearRequests();
  }
  uint16_t Register(int reg) {
    std::lock_guard g(f.line().lock());
    return f.line().cabinets[1].registers[static_cast<size_t>(reg)];
  }
  std::vector<SentRequest> Writes() {
    std::vector<SentRequest> out;
    for (const auto& r : f.line().Requests())
      if (r.function == 0x10) out.push_back(r);
    return out;
  }
  FakeLink f;
};

TEST_F(StatusWrite, AnOddByteWritesTheWholeRegisterHoldingIt) {
  CabinetHolds(105, 0x0307); // byte 10 = 3, byte 11 = 7
  ASSERT_TRUE(WriteStatusByte(f.link(), 11, 0x42));
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].start, 105);
  EXPECT_EQ(writes[0].count, 1);
  EXPECT_EQ(Register(105), 0x0342);
  EXPECT_FALSE(WriteStatusByte(f.link(), 52, 1)); // past the status block
}

TEST_F(StatusWrite, ForcedLevelKeepsTheOtherBitsOfByte11) {
  CabinetHolds(105, 0x0307);
  ASSERT_TRUE(ForceOperatingLevel(f.link(), 2));
  // Level 2 replaces the two low bits of byte 11, so 0x07 becomes 0x06 and byte 10 stays 3; level
  // 4 is refused.
  EXPECT_EQ(Register(105), 0x0306);
  EXPECT_FALSE(ForceOperatingLevel(f.link(), 4));
}

TEST_F(StatusWrite, BypassOffForUnit2LeavesByte11AsLastRead) {
  CabinetHolds(105, 0x0741);
  ASSERT_TRUE(SetBypass(f.link(), 2, false));
  // Unit n is bit n-1 of byte 10: clearing unit 2 turns 0x07 into 0x05, while byte 11 keeps the
  // 0x41 the poll read.
  EXPECT_EQ(Register(105), 0x0541);
  ASSERT_TRUE(SetBypass(f.link(), 3, true)); // from the live copy just written
  EXPECT_EQ(Register(105), 0x0541);          // bit 2 (unit 3) was already set
  ASSERT_TRUE(SetBypass(f.link(), 1, false));
  // Clearing unit 1 drops bit 0, so 0x05 becomes 0x04.
  EXPECT_EQ(Register(105), 0x0441);
}

TEST_F(StatusWrite, ResetSetsByte14To1) {
  CabinetHolds(107, 0x0050);
  ASSERT_TRUE(SendResetCommand(f.link()));
  // Byte 14 is the high byte of register 107, so 0x0050 becomes 0x0150 and byte 15 is kept.
  EXPECT_EQ(Register(107), 0x0150);
}

TEST(StatusWriteWithoutLink, NothingIsWritten) {
  FakeLink f;
  f.Start();
  // Start, unlike StartOnBlankCabinet, leaves the link without communication, so each command
  // returns false before any write is sent.
  EXPECT_FALSE(ForceOperatingLevel(f.link(), 1));
  EXPECT_FALSE(SetBypass(f.link(), 1, true));
  EXPECT_FALSE(SendResetCommand(f.link()));
  EXPECT_FALSE(WriteStatusByte(f.link(), 14, 1));
  for (const auto& r : f.line().Requests())
    EXPECT_NE(r.function, 0x10);
}

} // namespace
