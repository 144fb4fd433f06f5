// The application's link against the cabinet simulator on 127.0.0.1: the
// device search windows, the connection to a cabinet, the main view's
// device state and the recent connections of the connection menu.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include "GuiText.h"
#include "SimLinkApp.h"
#include "pages/Page.h"

using namespace qelgui;

namespace {

using qeltest::WaitLong;

// Three cabinets holding the demonstration configuration.
class LinkSimGui : public qeltest::SimLinkApp {};

} // namespace

TEST_F(LinkSimGui, SearchListsThreeCabinetsAndConnectingFlipsTheDeviceState) {
  ASSERT_GT(sim.port(), 0) << "simulateur non démarré";
  StartApplicationLink();
  QLabel* status = frame->FindPage(1)->findChild<QLabel*>("status0");
  QLabel* live = frame->FindPage(1)->findChild<QLabel*>("liveText");

  // Over IP the list shows itself, with the search's progress.
  QListWidget* list = ListWithCabinets(3);
  ASSERT_NE(list, nullptr);
  const QRegularExpression progress(QStringLiteral(R"(^(\(\d+\.{0,3}\))?$)"));
  EXPECT_TRUE(progress.match(windows.DeviceList()->ProgressLabel()->text()).hasMatch())
      << windows.DeviceList()->ProgressLabel()->text().toStdString();
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(list->item(i)->text().endsWith(QStringLiteral("(%1)").arg(i + 1)))
        << list->item(i)->text().toStdString();
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(doc.deviceState.load(), 1); // nothing chosen yet
  EXPECT_EQ(status->text(), Tr(qel::res::kMainStatusIdle1));

  // The second cabinet: the list closes, the link polls it and the main
  // view's worker sees the ready marker.
  list->setCurrentRow(1);
  windows.DeviceList()->ConnectButton()->click();
  ASSERT_TRUE(WaitLong([&] { return doc.deviceState.load() == 0; }));
  EXPECT_EQ(link->GetSelectedSlave(), 2);
  EXPECT_FALSE(windows.IsDeviceListShown());
  ASSERT_TRUE(WaitLong([&] { return status->text() == Tr(qel::res::kMainStatusReady1); }));
  EXPECT_TRUE(live->text().startsWith(QStringLiteral("Coffret : "))) << live->text().toStdString();
  EXPECT_EQ(doc.linkOpen.load(), 1);

  // The connection is remembered: command 5000 reconnects to it and shows
  // the list again.
  frame->RebuildRecentConnections();
  QAction* recent = frame->Command(5000);
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->text().endsWith(QStringLiteral("(IP 127.0.0.1)")))
      << recent->text().toStdString();
  EXPECT_TRUE(recent->isChecked());
  recent->trigger();
  EXPECT_TRUE(windows.IsDeviceListShown());
  EXPECT_EQ(link->GetSelectedSlave(), 0);
  list = ListWithCabinets(3);
  ASSERT_NE(list, nullptr);
  // Stop: the walk ends without probing the remaining slave numbers.
  windows.DeviceList()->StopButton()->click();
  EXPECT_TRUE(WaitLong([&] { return link->searchDone.load() && link->probeSlave.load() == 0; }));
  EXPECT_TRUE(WaitLong([&] { return windows.DeviceList() == nullptr; }));
}
