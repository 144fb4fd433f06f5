// The application's link against the cabinet simulator on 127.0.0.1: the
// device search windows, the connection to a cabinet, the main view's
// device state and the recent connections of the connection menu.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <chrono>

#include "CommandLine.h"
#include "GuiFixture.h"
#include "GuiText.h"
#include "SimProcess.h"
#include "app/Demonstration.h"
#include "link/CDlgListeEquipements.h"
#include "link/Liaison.h"
#include "link/LiaisonMainViewLink.h"
#include "link/LinkLifetime.h"
#include "link/QtLinkWindows.h"
#include "pages/Page.h"
#include "platform/Settings.h"

using namespace qelgui;

namespace {

// Generous: the search answers each cabinet after a 100 ms pause and a
// loaded machine may be slow; the conditions end the waits early.
template <typename F> bool WaitLong(F done, int seconds = 60) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

// Three cabinets holding the demonstration configuration.
std::vector<std::string> SimArgs(const qeltest::TempDir& dir) {
  qel::ConfigRecord r{};
  qel::CEclairagePublicDoc d(r);
  d.OnNewDocument();
  qel::MakeDemonstrationConfiguration(r);
  const std::string path = dir.file("demo.qel");
  EXPECT_TRUE(d.OnSaveDocument(path));
  return {"--slaves", "1,2,3", "--config", path, "--logbook-days", "5"};
}

class LinkSimGui : public qeltest::GuiFixture {
protected:
  LinkSimGui() : sim(SimArgs(dir)) {}
  ~LinkSimGui() override {
    frame.reset(); // the main view's worker first: it reads the link
    if (link) StopLinkDispatching(*link);
    qel::AppSettings().Load(); // the run's port and time-out forgotten
  }

  // The application's start-up as `qel --ip 127.0.0.1:PORT` makes it: the
  // port is a setting of this run, read when the link makes its driver.
  void StartApplicationLink() {
    // A silent slave number answers nothing: no need to wait long on loopback.
    qel::AppSettings().SetInt("Ligne/DelaiTCP", 300);
    link = std::make_unique<qel::CLiaison>(record); // files in the test's data folder
    const QString arg = QStringLiteral("127.0.0.1:%1").arg(sim.port());
    const CommandLine cmd = ParseCommandLine({QStringLiteral("qel"), QStringLiteral("--ip"), arg});
    ASSERT_TRUE(cmd.ip.has_value());
    ASSERT_TRUE(StartLink(*link, windows, cmd.ip));
    mainViewLink = std::make_unique<LiaisonMainViewLink>(*link);
    ctx.link = mainViewLink.get();
    ctx.liaison = link.get();
    windows.SetParentWidget(&Frame());
  }

  QListWidget* ListWithCabinets(int count) {
    if (!WaitLong(
            [&] { return windows.DeviceList() && windows.DeviceList()->List()->count() == count; }))
      return nullptr;
    return windows.DeviceList()->List();
  }

  qeltest::SimProcess sim;
  std::unique_ptr<qel::CLiaison> link;
  QtLinkWindows windows;
  std::unique_ptr<LiaisonMainViewLink> mainViewLink;
};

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
