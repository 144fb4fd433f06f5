#pragma once
// The main window: one visible page at a time, the Back/Forward history,
// the two menus (main menu on page 1, page menu elsewhere), the File
// commands, printing, and the data read at construction (municipality
// copy, lamp catalogue).
#include <QHash>
#include <QMainWindow>
#include <map>
#include <string>

#include "AppContext.h"
#include "app/LampCatalogue.h"
#include "app/PageHistory.h"
#include "config/Document.h"

class QAction;
class QMenu;
class QStackedWidget;
class QPrinter;

namespace qelgui {

class Page;
class RecentFiles;

// A menu command that opens a modal window runs once its action's handler
// has returned: the menu closes and assistive technology gets its answer
// before the window's own event loop starts.
inline constexpr Qt::ConnectionType kAfterHandler = Qt::QueuedConnection;

// Command numbers of the menus (framework numbers for File and Help).
namespace cmd {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFileMruFirst = 57616; // 4 entries
inline constexpr int kAppAbout = 57664;
inline constexpr int kUserGuide = 57670;
inline constexpr int kAppExit = 57665;
inline constexpr int kAddUser = 32771;
inline constexpr int kDeleteUser = 32772;
inline constexpr int kChangePassword = 32773;
inline constexpr int kPrintReport = 32781;
inline constexpr int kPrintTable = 32782;
inline constexpr int kPrintReportPdf = 32790;
inline constexpr int kSaveReport = 32791;
inline constexpr int kBack = 2430;
inline constexpr int kForward = 2431;
inline constexpr int kShowMainView = 2010;
inline constexpr int kShowHome = 1002;
inline constexpr int kShowDownload = 1004;
// Connection menu
inline constexpr int kSerialPortDialog = 32802;
inline constexpr int kSerialLink = 32804;
inline constexpr int kIpDialog = 32806;
inline constexpr int kModemDialog = 32807;
inline constexpr int kDialDialog = 32808;
inline constexpr int kConnect = 32809;
inline constexpr int kShowDeviceList = 32810;
inline constexpr int kRecentFirst = 5000; // recent connections 0..9
inline constexpr int kModemFirst = 5100;  // modems 0..10 of the driver's list
inline constexpr int kModemCount = 11;
} // namespace cmd

class CMainFrame : public QMainWindow, private qel::PageHost, private qel::DocumentObserver {
  Q_OBJECT
public:
  explicit CMainFrame(AppContext& ctx, QWidget* parent = nullptr);
  ~CMainFrame() override;

  AppContext& Context() { return ctx_; }
  const qel::LampCatalogue& Lamps() const { return lamps_; }
  const std::string& CommunesPath() const { return communesPath_; }

  // The page switch and the history.
  bool ShowPage(int page, bool recordInHistory);
  bool Back();
  bool Forward();
  bool IsAtHistoryStart() const { return history_.IsAtHistoryStart(); }
  bool IsAtHistoryEnd() const { return history_.IsAtHistoryEnd(); }
  int CurrentPage() const { return history_.CurrentPage(); }
  const qel::PageHistory& History() const { return history_; }
  // The page if it was created.
  Page* FindPage(int page) const;
  // The page, created hidden when it was not yet (nullptr when not built).
  Page* EnsurePage(int page);
  Page* VisiblePage() const { return FindPage(CurrentPage()); }

  // The action of a menu command (nullptr when none).
  QAction* Command(int id) const { return commands_.value(id, nullptr); }
  // The connection menu: the link's commands, the recent connections, then
  // the driver's modems.
  QMenu* ConnectionMenu() const { return connectionMenu_; }
  QMenu* RecentConnectionsMenu() const { return recentMenu_; }
  // Puts `modems` (Windows-1252) after the fixed items, commands 5100+i.
  void RebuildConnectionMenu(const std::vector<std::string>& modems, int selected);
  // Commands 5000+i from the recent connections file.
  void RebuildRecentConnections();

  // File commands; each returns whether it went through.
  bool FileNew();
  bool OpenDocumentFile(const QString& path);
  bool FileSave();
  bool FileSaveAs(const QString& path);
  // Asks to save a modified configuration; false when the user cancels.
  bool SaveModified();
  QStringList RecentFileList() const;

  // The configuration report, written to `path` then printed.
  bool PrintReport(QPrinter& printer);
  // A tab-separated text file printed as a table.
  bool PrintTextFile(const QString& path, QPrinter& printer);

  // Rights of the logged-in account on the menus.
  void UpdateCommandRights();
  void UpdateTitle();

protected:
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  // PageHost
  bool HasPage(int page) override;
  bool CanLeave(int page) override;
  void Display(int from, int to) override;
  // DocumentObserver
  void OnUpdate(qel::CEclairagePublicDoc& doc) override;
  void OnInitialUpdate(qel::CEclairagePublicDoc& doc) override;

  void LoadDataFiles();
  Page* CreatePage(int page);
  void BuildMenus();
  void BuildConnectionMenu();
  void InstallMenu(int page);
  QAction* AddCommand(QMenu* menu, int id, unsigned textId);
  void UpdateRecentMenu();
  void FitToScreen();
  // Menu handlers
  void OnFileOpen();
  void OnFileSaveAsDialog();
  void OnAbout();
  void OnPrintReport();
  void OnPrintReportPdf();
  void OnSaveReport();
  void OnPrintTable();

  AppContext& ctx_;
  qel::LampCatalogue lamps_;
  std::string communesPath_;
  qel::PageHistory history_;
  QStackedWidget* stack_ = nullptr;
  std::map<int, Page*> pages_;
  QHash<int, QAction*> commands_;
  QMenu* fileMenu_ = nullptr;
  QMenu* connectionMenu_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QMenu* usersMenu_ = nullptr;
  QMenu* pagesMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  int connectionFixedItems_ = 0;
  RecentFiles* recent_ = nullptr;
};

} // namespace qelgui
