#include "QelApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

#include "AppSettings.h"
#include "CMainFrame.h"
#include "GuiText.h"
#include "QtUserInterface.h"
#include "Screenshots.h"
#include "Theme.h"
#include "dialogs/AccountDialogs.h"
#include "platform/DataFolder.h"
#include "text/Format.h"

namespace qelgui {

namespace {

constexpr const char* kPasswordFile = "password.txt";

void InstallQtTranslation(QApplication& app) {
  auto* tr = new QTranslator(&app);
  if (tr->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(tr);
}

void PrepareDataFolder() {
  const std::string dir = qel::DefaultAppDataFolder();
  std::string error;
  if (!qel::SeedDataFolder(dir, &error)) qel::ShowMessage(error, qel::MessageIcon::Warning);
  qel::SetDataFolder(dir);
}

int RunApplication(QApplication& app, const QStringList& args) {
  // The account list: read now, written back at exit.
  qel::UserList users(qel::DataPath(kPasswordFile), qel::RecoveryHashFromSettings());
  users.Load();
  {
    LoginDialog login(users);
    if (login.exec() != QDialog::Accepted) return 0;
  }
  int status = 0;
  {
    qel::CEclairagePublicDoc doc;
    doc.OnNewDocument();
    AppContext ctx{doc, users};
    CMainFrame frame(ctx);
    // A file that cannot be opened has said why; the new configuration stays.
    if (args.size() > 1) frame.OpenDocumentFile(args[1]);
    frame.show();
    status = app.exec();
  }
  std::string error;
  if (!users.Save(&error)) qel::ShowMessage(error, qel::MessageIcon::Error);
  return status;
}

} // namespace

int RunQel(int argc, char** argv) {
  const bool screenshots = argc >= 3 && std::strcmp(argv[1], "--screenshots") == 0;
  if (screenshots && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication sets the C locale from the environment (setlocale(LC_ALL, "")).
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Veltrane Electric"));
  QCoreApplication::setApplicationName(QStringLiteral("QEL"));
  InstallQtTranslation(app);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  ApplyTheme(app);
  QtUserInterface ui;
  qel::SetUserInterface(&ui);
  int status;
  if (screenshots) {
    const QStringList args = app.arguments();
    status = RunScreenshots(args[2], args.size() > 3 ? args[3] : QString());
  } else {
    PrepareDataFolder();
    status = RunApplication(app, app.arguments());
  }
  qel::SetUserInterface(nullptr);
  return status;
}

} // namespace qelgui
