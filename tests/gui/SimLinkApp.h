#pragma once
// The application's link as `qel --ip 127.0.0.1:PORT` starts it, against a
// cabinet simulator on 127.0.0.1: by default three cabinets (slaves 1, 2,
// 3) with the demonstration configuration.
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

// The demonstration configuration (it has a location) saved as a .qel pair
// in the test's folder; its path.
inline std::string DemonstrationFile(const TempDir& dir, const std::string& name = "demo.qel") {
  qel::ConfigRecord r{};
  qel::CEclairagePublicDoc d(r);
  d.OnNewDocument();
  qel::MakeDemonstrationConfiguration(r);
  const std::string path = dir.file(name);
  EXPECT_TRUE(d.OnSaveDocument(path));
  return path;
}

inline std::vector<std::string> ThreeCabinets(const TempDir& dir, int logbookDays = 5) {
  return {"--slaves",       "1,2,3",
          "--config",       DemonstrationFile(dir, "sim-demo.qel"),
          "--logbook-days", std::to_string(logbookDays)};
}

class SimLinkApp : public GuiFixture {
protected:
  SimLinkApp() : SimLinkApp([](const TempDir& d) { return ThreeCabinets(d); }) {}
  // The simulator started with `simArgs(dir)` (after "--tcp 127.0.0.1:0"):
  // its arguments may name files of the test's folder.
  template <typename SimArgs> explicit SimLinkApp(SimArgs simArgs) : sim(simArgs(dir)) {}
  ~SimLinkApp() override {
    frame.reset(); // the main view's and the pages' workers first: they use the link
    if (link) qelgui::StopLinkDispatching(*link);
    qel::AppSettings().Load(); // the run's port and time-out forgotten
  }

  // The application's start-up as `qel --ip 127.0.0.1:PORT` makes it, the
  // main window over the link.
  void StartApplicationLink(const char* user = "Superviseur", const char* password = "WJ") {
    ASSERT_TRUE(StartIpLink());
    ShowMainWindow(user, password);
  }

  // The link started as `qel --ip 127.0.0.1:PORT` starts it: the port is a
  // setting of this run, read when the link makes its driver. A `slave`
  // other than 0 is connected at once, without a search.
  bool StartIpLink(int slave = 0) {
    // A silent slave number answers nothing: no need to wait long on loopback.
    qel::AppSettings().SetInt("Ligne/DelaiTCP", 300);
    link = std::make_unique<qel::CLiaison>(record); // files in the test's data folder
    const QString arg = QStringLiteral("127.0.0.1:%1").arg(sim.port());
    const qelgui::CommandLine cmd =
        qelgui::ParseCommandLine({QStringLiteral("qel"), QStringLiteral("--ip"), arg});
    EXPECT_TRUE(cmd.ip.has_value());
    if (!cmd.ip || !qelgui::StartLink(*link, windows, cmd.ip)) return false;
    if (slave != 0) link->SetPendingSlave(slave);
    return true;
  }

  // The main window over the started link.
  void ShowMainWindow(const char* user = "Superviseur", const char* password = "WJ") {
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
