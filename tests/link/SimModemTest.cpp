// The link's modem connection against the simulator's emulated modem on a
// pseudo-terminal: dialling through the line text, the search, a live poll,
// the hang-up on the way back to the direct line, and a second call.
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "SimLinkRig.h"
#include "link/DeviceListModel.h"

namespace {

using namespace qel;
using linktest::RigOptions;
using linktest::SerialSimRig;
using linktest::WaitFor;

// Dials, waits for the search's end and connects to `slave` from the list.
void CallAndPoll(SerialSimRig& rig, int slave) {
  rig.link().RequestConnection(kKindModem);
  ASSERT_TRUE(WaitFor(
      [&] {
        return rig.link().GetKind() == kKindModem && rig.link().modemLineOpen.load() &&
               rig.link().searchDone.load() && rig.link().probeSlave.load() == 0;
      },
      60000));
  EXPECT_EQ(rig.FoundSlaves(), (std::vector<int>{1, 2}));
  DeviceListModel model(rig.link());
  model.ConnectTo(slave);
  ASSERT_TRUE(rig.WaitCommOK());
  EXPECT_EQ(rig.link().selectedSlave.load(), slave);
  EXPECT_EQ(rig.LiveStatusWord(), 4660);
}

TEST(SimModem, DialsPollsHangsUpAndCallsAgain) {
  RigOptions o;
  o.modem = true;
  o.simArgs = {"--slaves", "1,2"};
  o.lastSlave = 2;
  SerialSimRig rig(o);
  ASSERT_TRUE(rig.ok());
  rig.Start();
  CallAndPoll(rig, 2);
  EXPECT_EQ(rig.windows().asked.load(), 0); // no choice behind a modem
  EXPECT_EQ(rig.trace().Count("Connect Modem OK"), 1);
  EXPECT_EQ(rig.trace().Count("SetModbusDriverConf Modem OK"), 1);
  EXPECT_GE(rig.trace().Count("GetModbusResponse (100, 26) : OK"), 1);

  // Back to the direct line (a plain file here, so that connection fails):
  // the call is hung up on the way.
  rig.link().ResetToSerial();
  ASSERT_TRUE(WaitFor([&] { return !rig.link().modemLineOpen.load(); }, 30000));
  EXPECT_TRUE(WaitFor([&] { return rig.trace().Count("SetModbusDriverConf Modem OK") == 2; }));
  EXPECT_FALSE(rig.link().IsCommOK());

  // Only a modem back in command mode dials again.
  CallAndPoll(rig, 1);
  EXPECT_EQ(rig.trace().Count("Connect Modem OK"), 3);

  // Closing the program hangs up too.
  rig.link().Stop();
  EXPECT_FALSE(rig.link().modemLineOpen.load());
  EXPECT_EQ(rig.trace().Count("SetModbusDriverConf Modem OK"), 4);
}

} // namespace
