// The link against the cabinet simulator over Modbus RTU on a
// pseudo-terminal cable: the search on a line shared with other devices,
// the first-cabinet choice, and the poll thread losing and taking up the
// line again.
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <utility>

#include "LinkTestSupport.h"
#include "SimLinkRig.h"
#include "link/DeviceListModel.h"

namespace {

using namespace qel;
using linktest::kFaultTimeoutMs;
using linktest::RigOptions;
using linktest::SerialSimRig;

// Choices of the first cabinet found, on a line holding cabinets 1, 3 and
// 5, another product of the range at 2 and a device with a short
// identification at 4.
TEST(SimRtuSearch, SearchFindsTheCabinetsAndSkipsTheOtherDevices) {
  struct Case {
    int choice;
    std::vector<int> found;
    int selected;
  };
  const Case cases[] = {
      {kChoiceShowList, {1, 3, 5}, 0},
      {kChoiceConnect, {1}, 1},
      {kChoiceStop, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    RigOptions o;
    o.simArgs = {"--slaves", "1,3,5", "--foreign-slaves", "2", "--short-ident-slaves", "4"};
    o.choice = c.choice;
    o.lastSlave = 5; // the stop button once slave 5 has been probed
    SerialSimRig rig(o);
    ASSERT_TRUE(rig.ok());
    rig.Start();
    ASSERT_TRUE(rig.WaitSearchEnd());
    EXPECT_EQ(rig.FoundSlaves(), c.found);
    EXPECT_EQ(rig.windows().asked.load(), 1); // asked once, at the first cabinet
    EXPECT_EQ(rig.link().selectedSlave.load(), c.selected);
    // The walk ended at the first cabinet unless the list was asked for.
    const int probedTwo = rig.trace().Count("Recherche Kavro : SetModbusSlave (Esclave=2)");
    EXPECT_EQ(probedTwo, c.choice == kChoiceShowList ? 1 : 0);
    if (c.choice == kChoiceConnect) {
      ASSERT_TRUE(rig.WaitCommOK());
      EXPECT_EQ(rig.LiveStatusWord(), 4660);
    }
    if (c.choice != kChoiceShowList) continue;

    // The list, as its window shows it, then the user's pick.
    EXPECT_TRUE(rig.windows().IsDeviceListShown());
    EXPECT_EQ(rig.trace().Count("Liste des Kavro Serie OK --> 3 Kavro(s)"), 1);
    DeviceListModel model(rig.link());
    model.Tick();
    EXPECT_EQ(model.Lines(), (std::vector<std::string>{"<non configure> (1)", "<non configure> (3)",
                                                       "<non configure> (5)"}));
    model.Select(1);
    EXPECT_TRUE(model.ConnectSelected());
    ASSERT_TRUE(rig.WaitCommOK());
    EXPECT_EQ(rig.link().selectedSlave.load(), 3);
    EXPECT_EQ(rig.LiveStatusWord(), 4660);
  }
}

TEST(SimRtuPoll, ThreeFailedPollsDisconnectAndTheNextTurnSearchesAgain) {
  // The first three status-block answers lost: the first poll cycle fails
  // whole; the next turn searches the line and the choice reconnects.
  SerialSimRig rig({.simArgs = {"--slaves", "2", "--fault-on", "3:100-125", "--drop-count", "3"},
                    .lastSlave = 3,
                    .pendingSlave = 2,
                    .answerTimeoutMs = kFaultTimeoutMs});
  ASSERT_TRUE(rig.StartConnected());
  EXPECT_EQ(rig.link().pollErrors.load(), 3);
  EXPECT_EQ(rig.windows().asked.load(), 1); // the search after the loss
  EXPECT_EQ(rig.link().selectedSlave.load(), 2);
  EXPECT_EQ(rig.trace().Count("GetModbusResponse (100, 26) : ERREUR"), 3);
  EXPECT_EQ(rig.LiveStatusWord(), 4660);
}

// Notes with every trace line whether the link counted as communicating.
class CommSampler : public TraceSink {
public:
  explicit CommSampler(CLiaison& link) : link_(link) {}
  void Line(const std::string& text) override {
    std::lock_guard g(mutex_);
    lines_.emplace_back(text, link_.commOK.load());
  }
  // The commOK noted with the first line starting with `prefix`, -1 if none.
  int CommOKAt(const std::string& prefix) {
    std::lock_guard g(mutex_);
    for (const auto& [text, ok] : lines_)
      if (text.rfind(prefix, 0) == 0) return ok;
    return -1;
  }

private:
  CLiaison& link_;
  std::mutex mutex_;
  std::vector<std::pair<std::string, int>> lines_;
};

TEST(SimRtuPoll, ALineChangedDuringAPollIsNotCommunicatingWhileItReconnects) {
  // The third block answers 1.5 s late: the user goes back to the direct
  // line while a poll cycle waits for it, and the cycle then succeeds on the
  // line being left. The reconnection that follows must not count as
  // communicating (pages would exchange with whatever slave it addresses).
  SerialSimRig rig({.simArgs = {"--slaves", "1", "--fault-on", "3:1500-1520", "--delay", "1500"},
                    .lastSlave = 1,
                    .pendingSlave = 1,
                    .answerTimeoutMs = 5000});
  ASSERT_TRUE(rig.StartConnected());
  auto sampler = std::make_shared<CommSampler>(rig.link());
  rig.link().SetTraceSink(sampler);
  ASSERT_TRUE(linktest::WaitFor(
      [&] { return sampler->CommOKAt("ReadHoldingRegisters_Req (1500, 21) : OK") != -1; }));
  rig.link().ResetToSerial();
  ASSERT_TRUE(linktest::WaitFor(
      [&] { return sampler->CommOKAt("Connect Serie (Esclave=1) OK") != -1; }, 60000));
  EXPECT_EQ(sampler->CommOKAt("Connect Serie (Esclave=1) OK"), 0);
  EXPECT_EQ(sampler->CommOKAt("Recherche Kavro : SetModbusSlave (Esclave=1)"), 0);
  // And the line is taken up again.
  ASSERT_TRUE(rig.WaitCommOK());
  EXPECT_EQ(rig.link().selectedSlave.load(), 1);
}

} // namespace
