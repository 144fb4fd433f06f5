// The cabinet pages against the cabinet simulator on 127.0.0.1: each
// forced level, the reset and the bypass commands reach the cabinet, whose
// status bytes follow; the live panels show the cabinet's values.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "GuiText.h"
#include "SimLinkApp.h"
#include "live/LiveMeasures.h"
#include "pages/CDlgReglageTestTens.h"
#include "pages/CDlgTestBypass.h"
#include "text/Format.h"
#include "widgets/LivePanel.h"

using namespace qelgui;

namespace {

using qeltest::WaitLong;

class CabinetPagesSim : public qeltest::SimLinkApp {
protected:
  CabinetPagesSim()
      : SimLinkApp([](const qeltest::TempDir&) {
          return std::vector<std::string>{"--slaves", "1"};
        }) {}

  // The application's link over IP to the simulator, cabinet 1 chosen in
  // the device list; true once the cabinet communicates.
  bool Connect() {
    if (!StartIpLink()) return false;
    ShowMainWindow();
    QListWidget* list = ListWithCabinets(1);
    if (!list) return false;
    list->setCurrentRow(0);
    windows.DeviceList()->ConnectButton()->click();
    return WaitLong([&] { return link->IsCommOK() && doc.deviceState.load() == 0; });
  }
  uint8_t StatusByte(size_t byte) {
    uint8_t v = 0xEE;
    link->CopyLiveBytes(byte, 1, &v);
    return v;
  }
};

TEST_F(CabinetPagesSim, EachForcedLevelAndTheResetReachTheCabinet) {
  ASSERT_GT(sim.port(), 0) << "simulateur non démarré";
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Frame().ShowPage(7, true));
  auto* page = dynamic_cast<CDlgReglageTestTens*>(frame->VisiblePage());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->TimersRunning());
  // The panel fills from the cabinet's values at its next ticks.
  QLabel* state = page->Panel()->Field("cabinetState");
  ASSERT_TRUE(WaitLong([&] { return state->text() == QStringLiteral("Actif"); }, 10));
  EXPECT_TRUE(page->Panel()->Communicating());
  EXPECT_TRUE(page->Panel()->PicturePath().endsWith("cycle_1_small.bmp"));

  // Level button -> level; the cabinet shows a forced level as its running
  // level (byte 9), nominal when level 0 is forced.
  const struct {
    int command;
    int level;
    unsigned message;
    uint8_t running;
  } levels[] = {{2317, 1, 243, 1}, {2313, 2, 186, 2}, {2315, 3, 187, 3}, {2316, 0, 188, 2}};
  for (const auto& l : levels) {
    ui.messages.clear();
    page->Button(l.command)->click();
    ASSERT_EQ(ui.messages.size(), 1u) << l.command;
    EXPECT_EQ(ui.messages[0], qel::LoadString(l.message)) << l.command;
    EXPECT_TRUE(WaitLong(
        [&] { return (StatusByte(11) & 3) == l.level && (StatusByte(9) & 3) == l.running; }, 10))
        << l.command;
  }

  ui.messages.clear();
  page->Button(2319)->click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "La commande reset a été passée au QEL");
  // The cabinet took the command and cleared it (byte 14 back to 0).
  EXPECT_TRUE(WaitLong([&] { return StatusByte(14) == 0; }, 10));
  EXPECT_TRUE(link->IsCommOK());

  // A mode delay: an empty entry is refused, a typed one reaches the
  // cabinet (mode 2: bytes 36..39, milliseconds) and the entries empty.
  auto* entry = page->findChild<QLineEdit*>("delayEntry1223");
  ASSERT_NE(entry, nullptr);
  ui.messages.clear();
  page->Button(1223)->click();
  EXPECT_TRUE(ui.Said(qel::res::kDelayBadEntry));
  entry->setText(QStringLiteral("30"));
  page->Button(1223)->click();
  EXPECT_TRUE(ui.Said(qel::res::kDelaySent));
  EXPECT_TRUE(entry->text().isEmpty());
  EXPECT_TRUE(WaitLong([&] { return qel::DelaySeconds(*link, 36) == 30.0; }, 10));
}

TEST_F(CabinetPagesSim, BypassOfEachUnitFollowsInStatusByte10) {
  ASSERT_GT(sim.port(), 0) << "simulateur non démarré";
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Frame().ShowPage(3, true));
  auto* page = dynamic_cast<CDlgTestBypass*>(frame->VisiblePage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitLong([&] { return !page->Cell(1, 0)->text().isEmpty(); }, 10));
  EXPECT_EQ(page->Panel()->Field("cabinetState")->text(), QStringLiteral("Actif"));

  const struct {
    int command;
    int unit;
    bool on;
    uint8_t byte10;
  } steps[] = {{2284, 2, true, 0x02},  {2286, 3, true, 0x06},  {2281, 1, true, 0x07},
               {2285, 2, false, 0x05}, {2282, 1, false, 0x04}, {2287, 3, false, 0x00}};
  for (const auto& s : steps) {
    ui.messages.clear();
    page->Button(s.command)->click();
    ASSERT_EQ(ui.messages.size(), 1u) << s.command;
    EXPECT_EQ(
        ui.messages[0],
        qel::StrPrintf(qel::LoadString(s.on ? qel::res::kBpOnDone : qel::res::kBpOffDone), s.unit))
        << s.command;
    EXPECT_TRUE(WaitLong([&] { return StatusByte(10) == s.byte10; }, 10)) << s.command;
  }
}

} // namespace
