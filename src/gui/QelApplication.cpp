/*
 * Starts the program: answers --help without a display, creates the application, parses the
 * command line, sets the French translation, locale and theme, and registers a Qt message-box
 * interface for the core before either rendering screenshots or running the interactive session.
 * The session loads the account list, requires a login, starts the link, runs the main frame until
 * it closes, stops the link and saves the accounts.
 */
#include "QelApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

#include "AppSettings.h"
#include "CMainFrame.h"
#include "CommandLine.h"
#include "GuiText.h"
#include "QtUserInterface.h"
#include "Screenshots.h"
#include "Theme.h"
#include "dialogs/AccountDialogs.h"
#include "link/Liaison.h"
#include "link/LiaisonMainViewLink.h"
#include "link/LinkLifetime.h"
#include "link/QtLinkWindows.h"
#include "platform/DataFolder.h"
#include "text/Format.h"

namespace qelgui {

namespace {

constexpr const char* kPasswordFile = "password.txt";

void InstallQtTranslation(QApplication& app) {
  // Parented to the application so it lives as long as the app; installed only when the Qt
  // translation file loads.
  auto* tr = new QTranslator(&app);
  if (tr->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(tr);
}

void PrepareDataFolder() {
  const std::string dir = qel::DefaultAppDataFolder();
  std::string error;
  // A seeding failure is only a warning; the folder is used anyway.
  if (!qel::SeedDataFolder(dir, &error)) qel::ShowMessage(error, qel::MessageIcon::Warning);
  qel::SetDataFolder(dir);
}

int RunApplication(QApplication& app, const CommandLine& cmd) {
  // The account list: read now, written back at exit.
  qel::UserList users(qel::DataPath(kPasswordFile), qel::RecoveryHashFromSettings());
  users.Load();
  {
    LoginDialog login(users);
    // Cancelling the login ends with status 0 before the link starts and without saving the
    // accounts.
    if (login.exec() != QDialog::Accepted) return 0;
  }
  // The link runs from now on; its search windows live on this thread.
  qel::CLiaison& link = qel::AppLink();
  QtLinkWindows windows;
  // A link that fails to start is reported, but the main window still opens.
  if (!StartLink(link, windows, cmd.ip))
    qel::ShowMessage(qel::StrPrintf(qel::LoadString(qel::res::kStartupFailed),
                                    "la liaison avec les coffrets n'a pas pu être lancée"),
                     qel::MessageIcon::Error);
  LiaisonMainViewLink mainViewLink(link);
  int status = 0;
  {
    qel::CEclairagePublicDoc doc;
    doc.OnNewDocument();
    AppContext ctx{doc, users, &mainViewLink, &link};
    CMainFrame frame(ctx);
    windows.SetParentWidget(&frame);
    // A file that cannot be opened has said why; the new configuration stays.
    if (!cmd.file.isEmpty()) frame.OpenDocumentFile(cmd.file);
    frame.show();
    status = app.exec();
    // The frame has closed: parameters saved, poll thread ended.
    StopLinkDispatching(link);
    windows.Shutdown();
  }
  std::string error;
  if (!users.Save(&error)) qel::ShowMessage(error, qel::MessageIcon::Error);
  return status;
}

} // namespace

int RunQel(int argc, char** argv) {
  // The help needs no display: answered before Qt starts.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(qel::LoadString(qel::res::kQelHelp), stdout);
    return 0;
  }
  const bool screenshots = argc >= 3 && std::strcmp(argv[1], "--screenshots") == 0;
  // Screenshots need no screen: the offscreen platform is chosen unless the environment already
  // names one.
  if (screenshots && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication sets the C locale from the environment (setlocale(LC_ALL, "")).
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Veltrane Electric"));
  QCoreApplication::setApplicationName(QStringLiteral("QEL"));
  const CommandLine cmd = ParseCommandLine(app.arguments());
  if (!cmd.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", cmd.error.toLocal8Bit().constData());
    // Command-line errors go to stderr and end with status 2.
    return 2;
  }
  InstallQtTranslation(app);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  ApplyTheme(app);
  QtUserInterface ui;
  qel::SetUserInterface(&ui);
  int status;
  if (!cmd.screenshotsDir.isEmpty()) {
    status = RunScreenshots(cmd.screenshotsDir, cmd.file);
  } else {
    PrepareDataFolder();
    status = RunApplication(app, cmd);
  }
  // Unregistered before ui is destroyed at return.
  qel::SetUserInterface(nullptr);
  return status;
}

} // namespace qelgui
