#pragma once
// The application's link as `qel --ip 127.0.0.1:PORT` starts it, against a
// cabinet simulator holding three cabinets (slaves 1, 2, 3) with the
// demonstration configuration.
#include <QApplication>
#include <QListWidget>
#include <QThread>
#include <chrono>

#include "CommandLine.h"
#include "GuiFixture.h"
#include "SimProcess.h"
#include "app/Demonstration.h"
#include "link/CDlgListeEquipements.h"
#include "link/Liaison.h"
#include "link/LiaisonMainViewLink.h"
#include "link/LinkLifetime.h"
#include "link/QtLinkWindows.h"
#include "platform/Settings.h"

namespace qeltest {

// Generous: the search answers each cabinet after a pause and a loaded
// machine may be slow; the conditions end the waits early.
template <typename F> bool WaitLong(F done, int seconds = 60) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

inline std::vector<std::string> ThreeCabinets(const TempDir& dir, int logbookDays = 5) {
  qel::ConfigRecord r{};
  qel::CEclairagePublicDoc d(r);
  d.OnNewDocument();
  qel::MakeDemonstrationConfiguration(r);
  const std::string path = dir.file("sim-demo.qel");
  EXPECT_TRUE(d.OnSaveDocument(path));
  return {"--slaves", "1,2,3", "--config", path, "--logbook-days", std::to_string(logbookDays)};
}

class SimLinkApp : public GuiFixture {
protected:
  SimLinkApp() : sim(ThreeCabinets(dir)) {}
  ~SimLinkApp() override {
    frame.reset(); // the main view's worker first: it reads the link
    if (link) qelgui::StopLinkDispatching(*link);
    qel::AppSettings().Load(); // the run's port and time-out forgotten
  }

  void StartApplicationLink(const char* user = "Superviseur", const char* password = "WJ") {
    qel::AppSettings().SetInt("Ligne/DelaiTCP", 300);
    link = std::make_unique<qel::CLiaison>(record); // files in the test's data folder
    const QString arg = QStringLiteral("127.0.0.1:%1").arg(sim.port());
    const qelgui::CommandLine cmd =
        qelgui::ParseCommandLine({QStringLiteral("qel"), QStringLiteral("--ip"), arg});
    ASSERT_TRUE(cmd.ip.has_value());
    ASSERT_TRUE(qelgui::StartLink(*link, windows, cmd.ip));
    mainViewLink = std::make_unique<qelgui::LiaisonMainViewLink>(*link);
    ctx.link = mainViewLink.get();
    ctx.liaison = link.get();
    windows.SetParentWidget(&Frame(user, password));
  }

  QListWidget* ListWithCabinets(int count) {
    if (!WaitLong(
            [&] { return windows.DeviceList() && windows.DeviceList()->List()->count() == count; }))
      return nullptr;
    return windows.DeviceList()->List();
  }

  SimProcess sim;
  std::unique_ptr<qel::CLiaison> link;
  qelgui::QtLinkWindows windows;
  std::unique_ptr<qelgui::LiaisonMainViewLink> mainViewLink;
};

} // namespace qeltest
