// The poll thread: live blocks, failed cycles and reconnection, kind
// changes, recorded connections and the park handshake.
#include <cstring>
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "link/DeviceListModel.h"
#include "platform/Settings.h"

namespace {

using namespace qel;
using linktest::FakeLink;
using linktest::WaitFor;

// The measure spans registers 1000 and 1001, high word first: 3 × 65536 + 0x8270 (33392) gives
// 230000.
void FillCabinet(FakeLink& f, int slave) {
  std::lock_guard g(f.line().lock());
  auto& c = f.line().cabinets[slave];
  c.registers[100] = 0x1234; // ready word
  c.registers[101] = 0x0104; // version bytes 2, 3
  c.registers[1000] = 0x0003;
  c.registers[1001] = 0x8270; // 230000
  c.registers[1500] = 0x4142;
}

// The ready word and the measure come back as host-order integers. The third block is kept as
// bytes in register order, so 0x4142 reads 0x41 first. A copy reaching past the blocks fails.
TEST(PollThread, KeepsTheLiveBlocksInHostOrder) {
  FakeLink f;
  FillCabinet(f, 3);
  f.Start();
  ASSERT_TRUE(f.ConnectTo(3));
  uint16_t ready = 0;
  int32_t measure = 0;
  uint8_t third[2];
  ASSERT_TRUE(f.link().CopyLiveBytes(0, 2, &ready));
  EXPECT_EQ(ready, 0x1234);
  EXPECT_EQ(f.link().GetDeviceVersion(), 0x104);
  ASSERT_TRUE(f.link().CopyLiveBytes(kLiveMeasureOffset, 4, &measure));
  EXPECT_EQ(measure, 230000);
  ASSERT_TRUE(f.link().CopyLiveBytes(kLiveThirdOffset, 2, third));
  EXPECT_EQ(third[0], 0x41);                            // bytes only, register order
  EXPECT_FALSE(f.link().CopyLiveBytes(170, 20, third)); // past the blocks
}

TEST(PollThread, ALostMeasureAnswerLeavesZerosAndTheLinkUp) {
  FakeLink f;
  FillCabinet(f, 1);
  f.Start();
  ASSERT_TRUE(f.ConnectTo(1));
  // Only function-3 reads starting at register 1000 (the measure) fail, and the count is large
  // enough to last the whole test.
  f.line().FailAnswers(1000000, 3, 1000);
  ASSERT_TRUE(WaitFor([&] {
    int32_t m = -1;
    return f.link().CopyLiveBytes(kLiveMeasureOffset, 4, &m) && m == 0;
  }));
  EXPECT_TRUE(f.link().IsCommOK());
  // An `n` of 0 ends the countdown.
  f.line().FailAnswers(0);
}

// With the line silent every answer is a time-out. At least three poll errors must pass before
// both `commOK` and `connected` drop, and later turns must call `Connect` again.
TEST(PollThread, ThreeFailedAttemptsDisconnectAndTheNextTurnReconnects) {
  FakeLink f;
  FillCabinet(f, 1);
  f.Start();
  ASSERT_TRUE(f.ConnectTo(1));
  const size_t connects = f.line().Connects().size();
  const int errors = f.link().pollErrors.load();
  f.line().SetSilent(true);
  ASSERT_TRUE(WaitFor([&] { return !f.link().IsCommOK() && f.link().connected.load() == 0; }));
  EXPECT_GE(f.link().pollErrors.load() - errors, 3);
  // The following turns connect again and search the line afresh.
  EXPECT_TRUE(WaitFor([&] { return f.line().Connects().size() > connects; }));
  f.line().SetSilent(false);
}

TEST(PollThread, AKindChangeReconnectsBeforeTheNextPoll) {
  FakeLink f;
  FillCabinet(f, 1);
  f.Start();
  ASSERT_TRUE(f.ConnectTo(1));
  // Switching to serial after an IP connection reconnects with a serial address and sends COM9's
  // default line text.
  ASSERT_TRUE(f.Search(kKindSerial));
  const auto connects = f.line().Connects();
  EXPECT_EQ(connects.back(), "MBS01:1");
  EXPECT_EQ(f.link().GetKind(), kKindSerial);
  EXPECT_EQ(f.line().LineTexts().back(), "COM9,19200,E,8,1,2000,20");
}

TEST(PollThread, AnOtherKindCountsAsConnectedWithoutTheDriver) {
  FakeLink f;
  f.Start();
  f.link().requestedKind.store(7);
  // Kind 7 is neither serial, modem nor IP. `Connect` reports 1 and the driver's `Connect` is
  // never called.
  EXPECT_EQ(f.link().Connect(), 1);
  EXPECT_TRUE(f.line().Connects().empty());
}

TEST(PollThread, ABusyPortIsReportedWithoutCallingTheDriver) {
  linktest::RecordingUi ui;
  FakeLink f;
  // COM8 points at a file that does not exist, so opening the port fails before the driver is
  // reached.
  AppSettings().Set("Ligne/COM8", f.dir().file("absent-tty"));
  f.Start(); // loads prevConn.dat (defaults): the port is set after
  ConnParams p = f.link().GetConnParams();
  p.serial.com = 8;
  f.link().SetConnParams(p);
  ASSERT_TRUE(WaitFor([&] { return !ui.Messages().empty(); }));
  const auto m = ui.Messages()[0];
  EXPECT_EQ(m.text, "Le port COM8 n'a pas pu être ouvert.\r\nVérifiez qu'il n'est pas en cours "
                    "d'utilisation par une autre application.");
  EXPECT_EQ(m.caption, "Erreur de connexion série");
  EXPECT_TRUE(f.line().Connects().empty());
}

TEST(RecentConnections, AreRecordedOnceWithKindAndAddress) {
  FakeLink f;
  FillCabinet(f, 1);
  {
    std::lock_guard g(f.line().lock());
    const char id[] = "Armoire (Nord) (IP x";
    // The twenty characters are packed two per register from 2000 upward, first character in the
    // high byte.
    for (int i = 0; i < 10; ++i)
      f.line().cabinets[1].registers[2000 + i] = static_cast<uint16_t>(
          static_cast<uint8_t>(id[2 * i]) << 8 | static_cast<uint8_t>(id[2 * i + 1]));
  }
  f.Start();
  ASSERT_TRUE(f.Search(kKindIP));
  DeviceListModel model(f.link());
  model.Open();
  ASSERT_TRUE(model.ConnectSelected());
  ASSERT_TRUE(WaitFor([&] { return f.link().IsCommOK(); }));
  // The description is cut at its last " (" and gets kind and address.
  EXPECT_STREQ(f.link().GetDeviceList().description, "Armoire (Nord) (IP 127.0.0.1)");
  RecentGroups& groups = f.link().Groups();
  groups.LoadGroups();
  ASSERT_EQ(groups.GetGroupCount(), 1);
  // Connecting again to the same cabinet replaces the entry.
  f.link().SetConnected(false);
  f.link().SetConnected(true);
  groups.LoadGroups();
  EXPECT_EQ(groups.GetGroupCount(), 1);
  EXPECT_EQ(f.link().currentGroup.load(), 0);

  // The recent group brings back kind, parameters and devices.
  f.link().SelectRecentGroup(0);
  EXPECT_EQ(f.link().requestedKind.load(), kKindIP);
  EXPECT_EQ(f.link().currentKind.load(), kKindIP + 1);
  EXPECT_EQ(f.link().selectedSlave.load(), 0);
  EXPECT_TRUE(f.windows().shown.load());
}

// Two foreground threads repeat writes and log-pointer reads next to the poll thread for three
// seconds. The fake's `Inside` guard must never see two driver calls at once. Afterwards the link
// must still communicate and no pause request may remain.
TEST(ParkHandshake, ForegroundExchangesNeverMeetThePollThreadAtTheDriver) {
  FakeLink f;
  FillCabinet(f, 1);
  f.Start();
  ASSERT_TRUE(f.ConnectTo(1));
  std::atomic<bool> stop{false};
  // Two foreground threads and the poll thread, for a few seconds.
  auto writer = [&] {
    const uint8_t bytes[4] = {1, 2, 3, 4};
    while (!stop.load()) {
      f.link().WriteRegisters(4000, bytes, 4);
      f.link().ReadLogPointer();
    }
  };
  std::thread a(writer), b(writer);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  stop.store(true);
  a.join();
  b.join();
  EXPECT_FALSE(f.line().Overlapped());
  EXPECT_TRUE(WaitFor([&] { return f.link().IsCommOK(); }));
  EXPECT_EQ(f.link().pauseRequest.load(), 0);
}

// `Stop` must end the poll thread, clear `stopRequest` and leave a 755-byte prevConn.dat.
TEST(ParkHandshake, StopEndsThePollThreadAndAnOpenChoice) {
  FakeLink f;
  f.Start();
  EXPECT_TRUE(f.link().IsRunning());
  f.link().Stop();
  EXPECT_FALSE(f.link().IsRunning());
  EXPECT_EQ(f.link().stopRequest.load(), 0);
  // prevConn.dat is saved on the way out.
  EXPECT_EQ(qeltest::ReadBytes(f.dir().file("prevConn.dat")).size(), 755u);
}

} // namespace
