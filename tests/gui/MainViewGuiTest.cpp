/*
 * Checks the main page's startup state and how its poller's reports reach the widgets. A link that
 * reports open and connected with a nonzero marker moves the device state from 1 to 0 and shows
 * the ready text, the live status and the modem name. A zero marker brings the idle text and state
 * 1 back. A last test checks that a worker thread calling ShowMessage waits until the box shown on
 * the GUI thread is answered.
 */
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <thread>

#include "GuiFixture.h"
#include "GuiText.h"
#include "QtUserInterface.h"
#include "pages/CEclairagePublicView.h"
#include "views/MainViewPoller.h"

using namespace qelgui;
using qeltest::GuiFixture;
using qeltest::WaitFor;

namespace {

// Link that is always open and connected with one modem; the marker is atomic because the test
// thread changes it while the poller's worker reads it.
struct ReadyLink : qel::MainViewLink {
  std::atomic<uint16_t> marker{0x1234};
  bool IsOpen() override { return true; }
  bool IsConnected() override { return true; }
  std::vector<std::string> ModemNames() override { return {"Modem USB"}; }
  int SelectedModem() override { return 0; }
  std::optional<uint16_t> ReadStateMarker() override { return marker.load(); }
  std::string SampleLiveStatus(qel::CEclairagePublicDoc&) override { return "Tension 230 V"; }
};

} // namespace

using MainViewGui = GuiFixture;

TEST_F(MainViewGui, StartsWithDeviceState1AndTheFirstTexts) {
  CMainFrame& f = Frame();
  EXPECT_EQ(doc.deviceState.load(), 1);
  EXPECT_EQ(f.FindPage(1)->findChild<QLabel*>("status0")->text(), Tr(qel::res::kMainStatusIdle1));
  EXPECT_TRUE(static_cast<CEclairagePublicView*>(f.FindPage(1))->Poller().Running());
}

TEST_F(MainViewGui, WorkerReportsReachTheWidgetsThroughTheGuiThread) {
  ReadyLink link;
  ctx.link = &link;
  CMainFrame& f = Frame();
  QLabel* status = f.FindPage(1)->findChild<QLabel*>("status0");
  QLabel* live = f.FindPage(1)->findChild<QLabel*>("liveText");
  ASSERT_TRUE(WaitFor([&] { return status->text() == Tr(qel::res::kMainStatusReady1); }));
  EXPECT_EQ(doc.deviceState.load(), 0);
  EXPECT_EQ(live->text(), QStringLiteral("Tension 230 V"));
  ASSERT_TRUE(WaitFor(
      [&] { return f.ConnectionMenu()->actions().last()->text() == QStringLiteral("Modem USB"); }));
  link.marker = 0;
  ASSERT_TRUE(WaitFor([&] { return status->text() == Tr(qel::res::kMainStatusIdle1); }));
  EXPECT_EQ(doc.deviceState.load(), 1);
  // Destroying the frame here stops the worker while `link`, a local it reads, still exists.
  frame.reset(); // the worker ends with its view
}

TEST(QtUserInterfaceGui, AWorkerWaitsForTheAnswerShownOnTheGuiThread) {
  QtUserInterface ui;
  std::atomic<bool> done{false};
  // Starts at Ok so that ending with No proves the box's answer reached the worker.
  qel::MessageAnswer answer = qel::MessageAnswer::Ok;
  // The box runs its own event loop: answer it from a timer of this thread.
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      EXPECT_EQ(box->text(), QStringLiteral("Continuer ?"));
      box->button(QMessageBox::No)->click();
    }
  });
  clicker.start(20);
  std::thread worker([&] {
    answer =
        ui.ShowMessage("Continuer ?", qel::MessageIcon::Question, qel::MessageButtons::YesNoCancel);
    done = true;
  });
  // The box lives on this thread, so the wait has to keep running this thread's events or
  // ShowMessage would never return.
  ASSERT_TRUE(WaitFor([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(answer, qel::MessageAnswer::No);
}
