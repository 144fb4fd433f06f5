#include "Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "CMainFrame.h"
#include "app/Demonstration.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AccountDialogs.h"
#include "dialogs/CDlgNumeroModem.h"
#include "dialogs/CDlgParamIP.h"
#include "dialogs/CDlgParamModem.h"
#include "dialogs/SerialPortDialog.h"

// Location dialogs
// -- end of site dialog includes --
// Cycles and periods dialogs
#include "dialogs/CDlgAffectationCycles.h"
#include "dialogs/CDlgDatesSpeciales.h"
#include "dialogs/CDlgPlagesContacteur.h"
#include "dialogs/CDlgProprietesCycle.h"
// -- end of schedule dialog includes --
// Download page
#include "dialogs/CabinetClockDialog.h"
#include "dialogs/LogbookViewerDialog.h"
// -- end of download dialog includes --
// Device pages
#include "dialogs/CDlgNomsOptions.h"
#include "dialogs/CDlgParametresQEL.h"
#include "live/LiveMeasures.h"
#include "live/LiveTrend.h"
#include "live/RecordedLive.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"
#include "widgets/LiveTrend.h"
#include <cmath>
// -- end of devices dialog includes --
// Simulation dialogs
#include "pages/SimulationScreens.h"
// -- end of simulation dialog includes --
// Energy dialogs
#include "pages/EnergyScreenshots.h"
// -- end of energy dialog includes --

#include "link/CDlgChoixConnexion.h"
#include "link/CDlgListeEquipements.h"
#include "link/Liaison.h"
#include "pages/Page.h"
#include "pages/PageRegistry.h"
#include "platform/DataFolder.h"
#include "platform/UserInterface.h"
#include "users/CUser.h"

namespace qelgui {

namespace {

bool Save(QWidget& w, const QString& dir, const QString& name, const ScreenInspector& inspect) {
  w.show();
  QApplication::processEvents();
  if (inspect) inspect(name, w);
  const QString path = QStringLiteral("%1/%2.png").arg(dir, name);
  const bool ok = w.grab().save(path);
  std::fprintf(stderr, "%s %s\n", ok ? "écrit" : "ÉCHEC", path.toLocal8Bit().constData());
  return ok;
}

} // namespace

int RunScreenshots(const QString& dir, const QString& qelFile) {
  return RunScreenshots(dir, qelFile, ScreenInspector());
}

int RunScreenshots(const QString& dir, const QString& qelFile, const ScreenInspector& inspect) {
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "Impossible de créer le dossier %s\n", dir.toLocal8Bit().constData());
    return 1;
  }
  // A scratch data folder: nothing of the user's is read or written.
  QTemporaryDir data;
  qel::SetDataFolder(data.path().toStdString());
  qel::UserList users(qel::DataPath("password.txt"));
  users.Load(false);
  users.Login(qel::kSupervisorName, qel::kDefaultRecoveryPassword);
  users.AddUser("Martin", "secret", qel::kLevelOperator);

  qel::CEclairagePublicDoc doc;
  doc.OnNewDocument();
  // Nobody is there to answer a message box: what opening the file has to
  // say goes to stderr, and the demonstration configuration stands in.
  bool opened = false;
  if (!qelFile.isEmpty()) {
    qel::UserInterface& windows = qel::Ui();
    qel::ConsoleUserInterface console;
    qel::SetUserInterface(&console);
    opened = doc.OnOpenDocument(qelFile.toStdString());
    qel::SetUserInterface(&windows);
    if (!opened) std::fprintf(stderr, "Configuration de démonstration utilisée.\n");
  }
  if (!opened) {
    qel::MakeDemonstrationConfiguration(doc.Record());
    doc.UpdateAllViews();
  }
  // A link that is never started: the connection menu and its dialogs.
  qel::LinkOptions linkOptions;
  linkOptions.persist = false;
  qel::CLiaison link(doc.Record(), linkOptions);
  link.Create();
  AppContext ctx{doc, users, nullptr, &link};
  // The live pages show a recorded cabinet in service.
  qel::RecordedLive recorded;
  ctx.live = &recorded;
  bool ok = true;
  {
    CMainFrame frame(ctx);
    for (int i = 0; i < 10; ++i)
      qel::SampleMeasures(doc, recorded);
    qel::UpdatePhaseFlags(doc, recorded);
    doc.deviceState.store(0);
    doc.SetClockText("13/12/2026 18:30:00");
    doc.SetMessageText(
        qel::StrPrintf(qel::LoadString(qel::res::kMainViewLiveFormat), "Actif", "Nominale", 1));
    // Five minutes of that cabinet behind the charts of the live pages.
    const double now = LiveTrend::Now();
    for (int i = 600; i > 0; --i)
      LiveTrend::History().Add({now - 0.5 * i, 210.3 + 1.2 * std::sin(i / 70.0),
                                12.1 + 0.6 * std::sin(i / 110.0 + 1.0)});
    frame.show();
    ok &= PrepareSimulationScreens(frame);
    for (const auto& [number, factory] : PageRegistry()) {
      frame.ShowPage(number, true);
      ok &=
          Save(frame, dir, QStringLiteral("page-%1").arg(number, 2, 10, QLatin1Char('0')), inspect);
    }
    std::pair<const char*, std::unique_ptr<QWidget>> dialogs[] = {
        {"login", std::make_unique<LoginDialog>(users, &frame)},
        {"add-user", std::make_unique<AddUserDialog>(users, &frame)},
        {"delete-user", std::make_unique<DeleteUserDialog>(users, &frame)},
        {"change-password", std::make_unique<ChangePasswordDialog>(users, &frame)},
        {"about", std::make_unique<AboutDialog>(&frame)},
        {"connection-choice", std::make_unique<CDlgChoixConnexion>(&frame)},
        {"device-list", std::make_unique<CDlgListeEquipements>(link, &frame)},
        {"ip-address", std::make_unique<CDlgParamIP>(link, &frame)},
        {"modem-parameters", std::make_unique<CDlgParamModem>(link, &frame)},
        {"modem-dial", std::make_unique<CDlgNumeroModem>(link, &frame)},
        {"serial-port", std::make_unique<SerialPortDialog>(link, &frame)},

        // Location
        // -- end of site dialogs --

        // Cycles and periods
        {"cycle-assignment", std::make_unique<CDlgAffectationCycles>(doc, &frame)},
        {"cycle-properties", std::make_unique<CDlgProprietesCycle>(doc, 0, &frame)},
        {"special-dates", std::make_unique<CDlgDatesSpeciales>(doc, 1, &frame)},
        {"contactor-ranges", std::make_unique<CDlgPlagesContacteur>(doc, 1, &frame)},
        // -- end of schedule dialogs --

        // Download page
        {"cabinet-clock", std::make_unique<CabinetClockDialog>(doc, &link, &frame)},
        {"logbook-viewer", std::make_unique<LogbookViewerDialog>(doc, false, 0, &frame)},
        // -- end of download dialogs --

        // Device pages
        {"parametres-regulation", std::make_unique<CDlgParametresQEL>(doc, &frame)},
        {"noms-options",
         std::make_unique<CDlgNomsOptions>(
             std::array<std::string, 3>{qel::Cp1252ToUtf8(doc.Record().ModeName(0)),
                                        qel::Cp1252ToUtf8(doc.Record().ModeName(1)),
                                        qel::Cp1252ToUtf8(doc.Record().ModeName(2))},
             &frame)},
        // -- end of devices dialogs --

        // Simulation
        // -- end of simulation dialogs --

        // Energy
        {"lamp", EnergyLampDialog(frame)},
        {"lamp-prices", EnergyPriceDialog(frame)},
        {"consumption-from-lamps", EnergyCalculatedPage(frame, 17)},
        {"consumption-from-meter", EnergyCalculatedPage(frame, 19)},
        {"consumption-from-readings", EnergyCalculatedPage(frame, 20)},
        // -- end of energy dialogs --

    };
    for (auto& [name, dlg] : dialogs) {
      dlg->setAttribute(Qt::WA_DeleteOnClose, false); // owned here
      ok &= Save(*dlg, dir, QStringLiteral("dialog-%1").arg(QLatin1String(name)), inspect);
      dlg->close();
    }
    frame.close();
  }
  qel::SetDataFolder(".");
  return ok ? 0 : 1;
}

} // namespace qelgui
