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
// -- end of schedule dialog includes --
// Download page
// -- end of download dialog includes --
// Device pages
// -- end of devices dialog includes --
// Simulation dialogs
#include "pages/SimulationScreens.h"
// -- end of simulation dialog includes --
// Energy dialogs
// -- end of energy dialog includes --

#include "link/CDlgChoixConnexion.h"
#include "link/CDlgListeEquipements.h"
#include "link/Liaison.h"
#include "pages/Page.h"
#include "pages/PageRegistry.h"
#include "platform/DataFolder.h"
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
  if (qelFile.isEmpty() || !doc.OnOpenDocument(qelFile.toStdString())) {
    qel::MakeDemonstrationConfiguration(doc.Record());
    doc.UpdateAllViews();
  }
  // A link that is never started: the connection menu and its dialogs.
  qel::LinkOptions linkOptions;
  linkOptions.persist = false;
  qel::CLiaison link(doc.Record(), linkOptions);
  link.Create();
  AppContext ctx{doc, users, nullptr, &link};
  bool ok = true;
  {
    CMainFrame frame(ctx);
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
        // -- end of schedule dialogs --

        // Download page
        // -- end of download dialogs --

        // Device pages
        // -- end of devices dialogs --

        // Simulation
        // -- end of simulation dialogs --

        // Energy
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
