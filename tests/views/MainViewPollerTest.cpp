/*
 * Drives MainViewPoller, which on each RunCycle queries a MainViewLink and reports to a
 * MainViewSink. Results land in the shared CEclairagePublicDoc fields deviceState, linkOpen and
 * liveStatus. The fakes here record every call so tests can count repaints, menu rebuilds and
 * status displays per cycle. Other tests cover the menu signature, the process-wide JustOpenedFlag
 * and the Start/Stop lifecycle.
 */
#include <gtest/gtest.h>

#include "config/Document.h"
#include "views/MainViewPoller.h"

using namespace qel;

namespace {

// Tests set these fields between cycles. samples counts live-status reads, and writing
// liveStatus[0] shows the poller passed its own document through.
struct FakeLink : MainViewLink {
  bool open = true, connected = true;
  std::vector<std::string> modems;
  int selected = -1;
  std::optional<uint16_t> marker;
  int samples = 0;
  bool IsOpen() override { return open; }
  bool IsConnected() override { return connected; }
  std::vector<std::string> ModemNames() override { return modems; }
  int SelectedModem() override { return selected; }
  std::optional<uint16_t> ReadStateMarker() override { return marker; }
  std::string SampleLiveStatus(CEclairagePublicDoc& doc) override {
    ++samples;
    doc.liveStatus[0] = 7;
    return "en marche";
  }
};

// Counts each callback and keeps the last arguments so a test can compare before and after a
// cycle.
struct RecordingSink : MainViewSink {
  int repaints = 0, menus = 0, statuses = 0;
  std::vector<std::string> lastModems;
  MainStatusDisplay lastStatus;
  std::string lastLive;
  void RepaintMainWindow() override { ++repaints; }
  void RebuildConnectionMenu(const std::vector<std::string>& m, int) override {
    ++menus;
    lastModems = m;
  }
  void ShowDeviceStatus(const MainStatusDisplay& s, const std::string& live) override {
    ++statuses;
    lastStatus = s;
    lastLive = live;
  }
};

// Members initialise in declaration order, so record must precede doc (built from it) and doc and
// sink must precede poller. link outlives nothing it needs but is destroyed after poller.
struct Fixture {
  ConfigRecord record{};
  CEclairagePublicDoc doc{record};
  RecordingSink sink;
  FakeLink link;
  MainViewPoller poller{doc, sink};
};

} // namespace

// With no SetLink, linkOpen drops to 0, deviceState keeps its 1 and no status is shown, yet the
// first cycle still lays out the menu.
TEST(MainViewPoller, WithoutALinkTheDeviceStateIsLeftAlone) {
  Fixture f;
  f.doc.deviceState = 1;
  f.doc.linkOpen = 1;
  f.poller.RunCycle();
  EXPECT_EQ(f.doc.deviceState.load(), 1);
  EXPECT_EQ(f.doc.linkOpen.load(), 0);
  EXPECT_EQ(f.sink.statuses, 0);
  EXPECT_EQ(f.sink.menus, 1); // the first cycle lays out the (empty) menu
}

// Rows run in order on one fixture, so a row that cannot read keeps the state left by the row
// before. Marker 0x1234 gives 0, and any other or absent marker gives 1. Only the first four rows
// are open and connected, hence 4 samples. The last read row had state 1, whose button image is
// 2305.
TEST(MainViewPoller, ReadyMarkerGivesDeviceState0WithinOneCycle) {
  Fixture f;
  f.poller.SetLink(&f.link);
  f.doc.deviceState = 1;
  struct Case {
    bool open, connected;
    std::optional<uint16_t> marker;
    int32_t state;
    bool read;
  } cases[] = {
      {true, true, 0x1234, 0, true},   {true, true, 0x1235, 1, true},
      {true, true, 0x1234, 0, true},   {true, true, std::nullopt, 1, true},
      {true, false, 0x1234, 1, false}, // not connected: state kept
      {false, true, 0x1234, 1, false},
  };
  for (const Case& c : cases) {
    f.link.open = c.open;
    f.link.connected = c.connected;
    f.link.marker = c.marker;
    const int before = f.sink.statuses;
    f.poller.RunCycle();
    EXPECT_EQ(f.doc.deviceState.load(), c.state);
    EXPECT_EQ(f.doc.linkOpen.load(), c.open ? 1 : 0);
    EXPECT_EQ(f.sink.statuses - before, c.read ? 1 : 0);
  }
  EXPECT_EQ(f.link.samples, 4);
  EXPECT_EQ(f.doc.liveStatus[0], 7u);
  EXPECT_EQ(f.sink.lastLive, "en marche");
  EXPECT_EQ(f.sink.lastStatus.buttonImage, 2305u);
  EXPECT_EQ(MainViewStatusDisplay(0).buttonImage, 2417u);
  EXPECT_NE(MainViewStatusDisplay(0).texts[0], MainViewStatusDisplay(1).texts[0]);
}

// Losing the connection after state 0 resets state to 1 and shows the idle display exactly once.
TEST(MainViewPoller, ALostCabinetIsShownIdleAgain) {
  Fixture f;
  f.poller.SetLink(&f.link);
  f.link.open = f.link.connected = true;
  f.link.marker = 0x1234;
  f.poller.RunCycle();
  ASSERT_EQ(f.doc.deviceState.load(), 0);
  f.link.connected = false;
  const int before = f.sink.statuses;
  f.poller.RunCycle();
  EXPECT_EQ(f.doc.deviceState.load(), 1);
  EXPECT_EQ(f.sink.statuses - before, 1);
  EXPECT_EQ(f.sink.lastStatus.buttonImage, MainViewStatusDisplay(1).buttonImage);
  f.poller.RunCycle(); // shown once, not at every cycle
  EXPECT_EQ(f.sink.statuses - before, 1);
}

// A rebuild follows only a signature change: the repeated cycle adds none, while a new selection,
// a renamed modem or an explicit invalidation each add one.
TEST(MainViewPoller, ConnectionMenuIsRebuiltOnlyWhenTheModemListChanges) {
  Fixture f;
  f.poller.SetLink(&f.link);
  f.link.connected = false;
  f.link.modems = {"USR 56K", "Olitec"};
  f.link.selected = 0;
  f.poller.RunCycle();
  f.poller.RunCycle();
  EXPECT_EQ(f.sink.menus, 1);
  f.link.selected = 1;
  f.poller.RunCycle();
  EXPECT_EQ(f.sink.menus, 2);
  f.link.modems[1] = "Olitex";
  f.poller.RunCycle();
  EXPECT_EQ(f.sink.menus, 3);
  EXPECT_EQ(f.sink.lastModems[1], "Olitex");
  f.poller.InvalidateConnectionMenu();
  f.poller.RunCycle();
  EXPECT_EQ(f.sink.menus, 4);
}

// Empty strings add nothing to the XOR, so in the five-name case only 'A' at index 4 contributes.
TEST(MainViewPoller, SignatureMixesNamesPositionsAndSelection) {
  const std::vector<std::string> a = {"AB", "C"};
  // 'A'<<0 ^ 'B'<<0, then 'C'<<1; selection of modem 1 adds 117.
  EXPECT_EQ(ConnectionMenuSignature(a, -1), (0x41u ^ 0x42u) ^ (0x43u << 1));
  EXPECT_EQ(ConnectionMenuSignature(a, 1), ((0x41u ^ 0x42u) ^ (0x43u << 1)) + 117u);
  EXPECT_EQ(ConnectionMenuSignature(a, 0), ConnectionMenuSignature(a, -1));
  // Characters count as signed bytes; shifts use index AND 27 (index 4 -> 0).
  EXPECT_EQ(ConnectionMenuSignature({"\xE9"}, -1), static_cast<uint32_t>(-23));
  EXPECT_EQ(ConnectionMenuSignature({"", "", "", "", "A"}, -1), 0x41u);
  EXPECT_EQ(ConnectionMenuSignature({}, -1), 0u);
}

// The flag is process-wide. The first cycle repaints and clears it, so later cycles and tests see
// false.
TEST(MainViewPoller, JustOpenedRepaintsOnce) {
  Fixture f;
  JustOpenedFlag() = true;
  f.poller.RunCycle();
  f.poller.RunCycle();
  EXPECT_EQ(f.sink.repaints, 1);
  EXPECT_FALSE(JustOpenedFlag().load());
}

// A second Start is ignored.
TEST(MainViewPoller, StartsOnceAndStops) {
  Fixture f;
  f.poller.Start();
  f.poller.Start();
  EXPECT_TRUE(f.poller.Running());
  f.poller.Stop();
  EXPECT_FALSE(f.poller.Running());
  f.poller.Start(); // ended for good, like the view it belongs to
  EXPECT_FALSE(f.poller.Running());
}
