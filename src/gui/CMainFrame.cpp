/*
 * Implements the main window. It owns the page stack, the menus, the recent-file list and a
 * temporary copy of the municipality file. Pages are created on demand through PageRegistry, and
 * switching goes through history_, which calls back into Display to deactivate one page, show the
 * next and install its menu bar. File commands ask the visible page whether it can be left, then
 * offer to save, before the document changes. Printing and report commands build text from the
 * current record and send it to a printer or PDF. The frame is a document observer, forwarding
 * updates to every page and refreshing the title.
 */
#include "CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStackedWidget>
#include <filesystem>

#include "AccessibleNames.h"
#include "GuiText.h"
#include "Printing.h"
#include "RecentFiles.h"
#include "app/CommunesFile.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AccountDialogs.h"
#include "dialogs/GuideWindow.h"
#include "link/Liaison.h"
#include "pages/Page.h"
#include "pages/PageRegistry.h"
#include "platform/DataFolder.h"
#include "platform/UserInterface.h"
#include "text/Format.h"
#include "users/CUser.h"
#include "views/ConfigurationReport.h"
#include "views/TextTable.h"

namespace qelgui {

using qel::LoadString;

namespace {
// Upper limit of the fixed window size. Smaller screens shrink it in FitToScreen.
constexpr int kMaxWidth = 800;
constexpr int kMaxHeight = 600;
} // namespace

CMainFrame::CMainFrame(AppContext& ctx, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), recent_(new RecentFiles) {
  setObjectName(QStringLiteral("CMainFrame"));
  // Data files are loaded before any page exists, so the first page can use the lamps and the
  // municipality copy.
  LoadDataFiles();
  stack_ = new QStackedWidget(this);
  setCentralWidget(stack_);
  InstallAccessibleNaming(); // every window and page shown from now on
  BuildMenus();
  setAcceptDrops(true);
  // With a fixed size the maximise button is removed.
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                 ~Qt::WindowMaximizeButtonHint);
  ctx_.doc.AddObserver(this);
  // The main page is created, shown and activated before the menu is installed, so its first
  // activation happens with the stack already showing it.
  CreatePage(qel::kMainPage);
  stack_->setCurrentWidget(FindPage(qel::kMainPage));
  // The first page is activated like any other: history buttons, timers.
  FindPage(qel::kMainPage)->OnActivate();
  InstallMenu(qel::kMainPage);
  FitToScreen();
  UpdateTitle();
}

CMainFrame::~CMainFrame() {
  // Unregistering first keeps document updates from reaching pages during destruction.
  ctx_.doc.RemoveObserver(this);
  // Pages stop their workers before the frame goes.
  for (auto& [n, p] : pages_)
    delete p;
  pages_.clear();
  if (!communesPath_.empty()) {
    std::error_code ec;
    // The temporary municipality copy is removed, and a failure is ignored through the error code.
    std::filesystem::remove(communesPath_, ec);
  }
  delete recent_;
}

void CMainFrame::LoadDataFiles() {
  // Both files are installation data. Without them the program still
  // works: the location page has no municipality list and the lamp list is
  // empty; only a copy that fails half-way is reported.
  communesPath_ = qel::DataPath(qel::kCommunesCopyName);
  std::string error;
  switch (qel::CopyCommunesFile(qel::ExistingDataPath(qel::kCommunesSourceName), communesPath_,
                                &error)) {
  case qel::CommunesCopy::Copied:
    break;
  case qel::CommunesCopy::Failed:
    qel::ShowMessage(error, qel::MessageIcon::Warning);
    // A failed copy is warned about and then treated like a missing source. With the path cleared,
    // the destructor has nothing to remove.
    [[fallthrough]];
  case qel::CommunesCopy::SourceMissing:
    communesPath_.clear();
    break;
  }
  lamps_.Load(qel::ExistingDataPath(qel::kLampCatalogueFileName));
}

// ---- pages ----

Page* CMainFrame::FindPage(int page) const {
  const auto it = pages_.find(page);
  return it == pages_.end() ? nullptr : it->second;
}

Page* CMainFrame::EnsurePage(int page) {
  Page* p = FindPage(page);
  return p ? p : CreatePage(page);
}

Page* CMainFrame::CreatePage(int page) {
  const auto& registry = PageRegistry();
  const auto it = registry.find(page);
  // A page number missing from the registry, or a factory that returns null, gives nullptr and
  // leaves pages_ unchanged.
  if (it == registry.end()) return nullptr;
  Page* p = it->second(*this);
  if (!p) return nullptr;
  pages_[page] = p;
  stack_->addWidget(p);
  // Each page gets OnInitialUpdate once when created, and again on each document initial update.
  p->OnInitialUpdate();
  return p;
}

bool CMainFrame::HasPage(int page) {
  // Creates the page when it is missing, so this asks whether the page can exist at all.
  return FindPage(page) || CreatePage(page);
}

bool CMainFrame::CanLeave(int page) {
  Page* p = FindPage(page);
  // A page never created has no unsaved edits and can always be left.
  return !p || p->CanLeave();
}

void CMainFrame::Display(int from, int to) {
  // Display expects the target page to exist already, since `now` is used without a check.
  if (Page* old = FindPage(from)) old->OnDeactivate();
  Page* now = FindPage(to);
  stack_->setCurrentWidget(now);
  InstallMenu(to);
  now->OnActivate();
}

bool CMainFrame::ShowPage(int page, bool recordInHistory) {
  return history_.ShowPage(page, recordInHistory, *this);
}

bool CMainFrame::Back() {
  const int index = history_.Index();
  const int page = CurrentPage();
  const bool atStart = history_.Back(*this);
  // Display() has activated a new page once; a move that kept the page
  // only refreshes its history buttons.
  if (CurrentPage() == page && history_.Index() != index)
    if (Page* p = VisiblePage()) p->OnActivate();
  return atStart;
}

bool CMainFrame::Forward() {
  const int index = history_.Index();
  const int page = CurrentPage();
  const bool atEnd = history_.Forward(*this);
  if (CurrentPage() == page && history_.Index() != index)
    if (Page* p = VisiblePage()) p->OnActivate();
  return atEnd;
}

void CMainFrame::OnUpdate(qel::CEclairagePublicDoc&) {
  // Every created page is updated, not only the visible one.
  for (auto& [n, p] : pages_)
    p->OnDocumentUpdate();
  UpdateTitle();
}

void CMainFrame::OnInitialUpdate(qel::CEclairagePublicDoc&) {
  for (auto& [n, p] : pages_)
    p->OnInitialUpdate();
  UpdateTitle();
}

// ---- menus ----

QAction* CMainFrame::AddCommand(QMenu* menu, int id, unsigned textId) {
  QAction* a = menu->addAction(Tr(textId));
  // The command id goes into the action's data, and commands_ maps it back for Command().
  a->setData(id);
  commands_.insert(id, a);
  return a;
}

void CMainFrame::BuildMenus() {
  using namespace qel::res;
  fileMenu_ = new QMenu(Tr(kMenuFile), this);
  connect(AddCommand(fileMenu_, cmd::kFileNew, kMenuNew), &QAction::triggered, this,
          [this] { FileNew(); });
  connect(AddCommand(fileMenu_, cmd::kFileOpen, kMenuOpen), &QAction::triggered, this,
          &CMainFrame::OnFileOpen, kAfterHandler);
  connect(AddCommand(fileMenu_, cmd::kFileSave, kMenuSave), &QAction::triggered, this,
          [this] { FileSave(); });
  connect(AddCommand(fileMenu_, cmd::kFileSaveAs, kMenuSaveAs), &QAction::triggered, this,
          &CMainFrame::OnFileSaveAsDialog, kAfterHandler);
  Command(cmd::kFileNew)->setShortcut(QKeySequence::New);
  Command(cmd::kFileOpen)->setShortcut(QKeySequence::Open);
  Command(cmd::kFileSave)->setShortcut(QKeySequence::Save);
  fileMenu_->addSeparator();
  connect(AddCommand(fileMenu_, cmd::kPrintReport, kMenuPrintReport), &QAction::triggered, this,
          &CMainFrame::OnPrintReport, kAfterHandler);
  connect(AddCommand(fileMenu_, cmd::kPrintReportPdf, kMenuPrintReportPdf), &QAction::triggered,
          this, &CMainFrame::OnPrintReportPdf, kAfterHandler);
  connect(AddCommand(fileMenu_, cmd::kSaveReport, kMenuSaveReport), &QAction::triggered, this,
          &CMainFrame::OnSaveReport, kAfterHandler);
  connect(AddCommand(fileMenu_, cmd::kPrintTable, kMenuPrintTable), &QAction::triggered, this,
          &CMainFrame::OnPrintTable, kAfterHandler);
  recentSeparator_ = fileMenu_->addSeparator();
  // Actions for all kSize recent slots are created once. UpdateRecentMenu only hides them or
  // changes their text.
  for (int i = 0; i < RecentFiles::kSize; ++i) {
    QAction* a = fileMenu_->addAction(QString());
    a->setData(cmd::kFileMruFirst + i);
    commands_.insert(cmd::kFileMruFirst + i, a);
    connect(a, &QAction::triggered, this, [this, i] {
      // The list is read when the action fires, so slot i opens whatever file is at position i
      // then.
      const QStringList files = recent_->List();
      if (i < files.size()) OpenDocumentFile(files[i]);
    });
  }
  fileMenu_->addSeparator();
  connect(AddCommand(fileMenu_, cmd::kAppExit, kMenuQuit), &QAction::triggered, this,
          &QWidget::close);
  UpdateRecentMenu();

  BuildConnectionMenu();

  usersMenu_ = new QMenu(Tr(kMenuUsers), this);
  connect(
      AddCommand(usersMenu_, cmd::kAddUser, kMenuAddUser), &QAction::triggered, this,
      [this] { RunAddUserDialog(ctx_.users, this); }, kAfterHandler);
  connect(
      AddCommand(usersMenu_, cmd::kDeleteUser, kMenuDeleteUser), &QAction::triggered, this,
      [this] { RunDeleteUserDialog(ctx_.users, this); }, kAfterHandler);
  connect(
      AddCommand(usersMenu_, cmd::kChangePassword, kMenuChangePassword), &QAction::triggered, this,
      [this] { RunChangePasswordDialog(ctx_.users, this); }, kAfterHandler);

  pagesMenu_ = new QMenu(Tr(kMenuPages), this);
  connect(AddCommand(pagesMenu_, cmd::kBack, kMenuBack), &QAction::triggered, this,
          [this] { Back(); });
  connect(AddCommand(pagesMenu_, cmd::kForward, kMenuForward), &QAction::triggered, this,
          [this] { Forward(); });
  pagesMenu_->addSeparator();
  connect(AddCommand(pagesMenu_, cmd::kShowMainView, kMenuMainView), &QAction::triggered, this,
          [this] { ShowPage(qel::kMainPage, true); });
  connect(AddCommand(pagesMenu_, cmd::kShowHome, kMenuHome), &QAction::triggered, this,
          [this] { ShowPage(qel::kHomePage, true); });
  // The download page is reached by its number, 5, both here and in the enable check.
  connect(AddCommand(pagesMenu_, cmd::kShowDownload, kDlMenuPage), &QAction::triggered, this,
          [this] { ShowPage(5, true); });
  // The history commands follow the position whenever the menu opens.
  connect(pagesMenu_, &QMenu::aboutToShow, this, [this] {
    Command(cmd::kBack)->setEnabled(!IsAtHistoryStart());
    Command(cmd::kForward)->setEnabled(!IsAtHistoryEnd());
    // The home page command depends on the current account level when the menu opens.
    Command(cmd::kShowHome)->setEnabled(qel::CanOpenConfiguration(ctx_.users.CurrentLevel()));
    Command(cmd::kShowDownload)->setEnabled(IsPageBuilt(5));
  });

  helpMenu_ = new QMenu(Tr(kMenuHelp), this);
  connect(AddCommand(helpMenu_, cmd::kUserGuide, kMenuUserGuide), &QAction::triggered, this,
          [this] { ShowUserGuide(this); });
  Command(cmd::kUserGuide)->setShortcut(QKeySequence::HelpContents);
  connect(AddCommand(helpMenu_, cmd::kAppAbout, kMenuAbout), &QAction::triggered, this,
          &CMainFrame::OnAbout, kAfterHandler);
  UpdateCommandRights();
}

void CMainFrame::InstallMenu(int page) {
  // Main menu on page 1, page menu elsewhere; the connection menu is the
  // second of both.
  QMenuBar* bar = menuBar();
  // Clearing removes the menus from the bar only. They are owned by the frame and are added back
  // in a fixed order.
  bar->clear();
  bar->addMenu(fileMenu_);
  bar->addMenu(connectionMenu_);
  bar->addMenu(page == qel::kMainPage ? usersMenu_ : pagesMenu_);
  bar->addMenu(helpMenu_);
}

void CMainFrame::UpdateCommandRights() {
  // Only adding and deleting users depend on the level; changing one's password stays enabled.
  const bool manage = qel::CanManageUsers(ctx_.users.CurrentLevel());
  Command(cmd::kAddUser)->setEnabled(manage);
  Command(cmd::kDeleteUser)->setEnabled(manage);
}

void CMainFrame::UpdateRecentMenu() {
  const QStringList files = recent_->List();
  for (int i = 0; i < RecentFiles::kSize; ++i) {
    QAction* a = Command(cmd::kFileMruFirst + i);
    a->setVisible(i < files.size());
    // Entries are numbered from 1 and show only the file name, not the folder.
    if (i < files.size())
      a->setText(FromUtf8(qel::StrPrintf(LoadString(qel::res::kMenuRecentFormat), i + 1,
                                         QFileInfo(files[i]).fileName().toStdString().c_str())));
  }
  recentSeparator_->setVisible(!files.isEmpty());
}

QStringList CMainFrame::RecentFileList() const {
  return recent_->List();
}

void CMainFrame::UpdateTitle() {
  // The configuration name is stored in Windows-1252 and is converted to UTF-8 for the title
  // format, which adds " *" when the document is modified.
  const std::string name = qel::Cp1252ToUtf8(ctx_.doc.Record().ConfigName());
  setWindowTitle(
      FromUtf8(qel::StrPrintf(LoadString(qel::res::kTitleFormat), name.c_str(),
                              ctx_.doc.IsModified() ? " *" : "", LoadString(qel::res::kAppTitle))));
}

// ---- geometry ----

void CMainFrame::FitToScreen() {
  QScreen* s = screen();
  if (!s) return;
  const QRect area = s->geometry();
  // On a 1024×768 screen the window is 800×600, and on a 640×480 screen it is 640×480. It is then
  // centred in the screen's geometry.
  const QSize size(std::min(area.width(), kMaxWidth), std::min(area.height(), kMaxHeight));
  setFixedSize(size);
  move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void CMainFrame::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  FitToScreen();
  // UniqueConnection stops repeated shows from connecting FitToScreen more than once to the same
  // screen.
  if (QScreen* s = screen())
    connect(s, &QScreen::geometryChanged, this, &CMainFrame::FitToScreen, Qt::UniqueConnection);
}

// ---- files ----

bool CMainFrame::SaveModified() {
  if (!ctx_.doc.IsModified()) return true;
  const std::string name = qel::Cp1252ToUtf8(ctx_.doc.Record().ConfigName());
  switch (qel::ShowMessage(qel::StrPrintf(LoadString(qel::res::kSaveChangesQuestion), name.c_str()),
                           qel::MessageIcon::Question, qel::MessageButtons::YesNoCancel)) {
  case qel::MessageAnswer::Yes:
    // "Yes" succeeds only if the save does. Cancel or closing the question returns false and stops
    // the caller.
    return FileSave();
  case qel::MessageAnswer::No:
    return true;
  default:
    return false;
  }
}

bool CMainFrame::FileNew() {
  // Edits not yet applied on the visible page belong to the configuration
  // being left: settled first, then the question to save it.
  if (Page* p = VisiblePage(); p && !p->CanLeave()) return false;
  if (!SaveModified()) return false;
  ctx_.doc.OnNewDocument();
  // A page change happens only when PageAfterNewDocument gives one for the current page.
  if (const std::optional<int> page = qel::PageAfterNewDocument(CurrentPage()))
    ShowPage(*page, true);
  ctx_.doc.UpdateAllViews();
  UpdateTitle();
  return true;
}

bool CMainFrame::OpenDocumentFile(const QString& path) {
  if (Page* p = VisiblePage(); p && !p->CanLeave()) return false;
  if (!SaveModified()) return false;
  if (!ctx_.doc.OnOpenDocument(path.toStdString())) {
    // A failed open drops the recent entry only when the file no longer exists. An unreadable file
    // stays listed.
    if (!QFileInfo::exists(path)) recent_->Remove(path);
    UpdateRecentMenu();
    return false;
  }
  recent_->Add(path);
  UpdateRecentMenu();
  UpdateTitle();
  return true;
}

void CMainFrame::OnFileOpen() {
  const QString path =
      QFileDialog::getOpenFileName(this, QString(), QString(), Tr(qel::res::kFileFilter));
  if (!path.isEmpty()) OpenDocumentFile(path);
}

bool CMainFrame::FileSave() {
  if (ctx_.doc.PathName().empty()) {
    OnFileSaveAsDialog();
    // The dialog returns nothing, so success is judged by the modified flag. Cancelling leaves it
    // set and gives false.
    return !ctx_.doc.IsModified();
  }
  return FileSaveAs(QString::fromStdString(ctx_.doc.PathName()));
}

void CMainFrame::OnFileSaveAsDialog() {
  QString suggested = FromAnsi(ctx_.doc.Record().ConfigName());
  // An unnamed configuration, shown as kNotFilled, is offered the default title instead.
  if (suggested == QLatin1String(qel::kNotFilled)) suggested = Tr(qel::res::kDefaultDocTitle);
  const QString path =
      QFileDialog::getSaveFileName(this, QString(), suggested, Tr(qel::res::kFileFilter));
  if (!path.isEmpty()) FileSaveAs(path);
}

bool CMainFrame::FileSaveAs(const QString& chosen) {
  QString path = chosen;
  // "a" becomes "a.qel", while "a.QEL" is kept as it is.
  if (!path.endsWith(QLatin1String(".qel"), Qt::CaseInsensitive)) path += QLatin1String(".qel");
  if (!ctx_.doc.OnSaveDocument(path.toStdString())) {
    qel::ShowMessage(
        qel::StrPrintf(LoadString(qel::res::kSaveFailedFormat), ctx_.doc.LastError().c_str()),
        qel::MessageIcon::Error);
    return false;
  }
  recent_->Add(path);
  UpdateRecentMenu();
  UpdateTitle();
  return true;
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  Page* visible = VisiblePage();
  // Closing is refused when the visible page keeps its edits or the user cancels the save
  // question.
  if ((visible && !visible->CanLeave()) || !SaveModified()) {
    e->ignore();
    return;
  }
  // The device list goes with the frame; the link is stopped by the
  // application once its event loop has ended.
  if (ctx_.liaison) ctx_.liaison->Windows().CloseDeviceList();
  e->accept();
}

namespace {
QString DroppedConfiguration(const QMimeData* data) {
  if (!data->hasUrls()) return {};
  // Returns the first local file ending in ".qel", ignoring case. Other URLs are skipped.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && url.toLocalFile().endsWith(QLatin1String(".qel"), Qt::CaseInsensitive))
      return url.toLocalFile();
  return {};
}
} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
  // Any URL drag is accepted, so that dropEvent can explain why a non-.qel file is refused.
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
  const QString path = DroppedConfiguration(e->mimeData());
  e->acceptProposedAction();
  if (path.isEmpty()) {
    qel::ShowMessage(LoadString(qel::res::kDropOnlyQel), qel::MessageIcon::Information);
    return;
  }
  // Opened once the drop has finished, as opening may show messages.
  QMetaObject::invokeMethod(
      this, [this, path] { OpenDocumentFile(path); }, Qt::QueuedConnection);
}

void CMainFrame::OnAbout() {
  AboutDialog dlg(this);
  dlg.exec();
}

// ---- printing ----

bool CMainFrame::PrintReport(QPrinter& printer) {
  const std::string text = qel::ConfigurationReportText(ctx_.doc.Record());
  std::string error;
  // Saving Configuration.doc in the data folder is a side copy. Its failure is only warned about
  // and printing goes on.
  if (!qel::WriteConfigurationReport(ctx_.doc.Record(), qel::DataPath(qel::kReportFileName),
                                     &error))
    qel::ShowMessage(error, qel::MessageIcon::Warning);
  // The text built here is the same as the text written to the file. It is converted from
  // Windows-1252 for printing.
  if (!PrintTextPages(printer, FromAnsi(text))) {
    qel::ShowMessage(LoadString(qel::res::kPrintFailed), qel::MessageIcon::Error);
    return false;
  }
  return true;
}

void CMainFrame::OnPrintReport() {
  // With no printer installed, the report goes to a PDF instead.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    qel::ShowMessage(LoadString(qel::res::kPrintNoPrinter), qel::MessageIcon::Information);
    OnPrintReportPdf();
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dlg(&printer, this);
  if (dlg.exec() == QDialog::Accepted) PrintReport(printer);
}

namespace {
QString AskPdfPath(QWidget* parent, const QString& name) {
  return QFileDialog::getSaveFileName(parent, QString(), name, Tr(qel::res::kPrintPdfFilter));
}
} // namespace

void CMainFrame::OnPrintReportPdf() {
  const QString path = AskPdfPath(this, QStringLiteral("Configuration.pdf"));
  if (path.isEmpty()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PrintReport(printer);
}

void CMainFrame::OnSaveReport() {
  const QString path =
      QFileDialog::getSaveFileName(this, QString(), FromUtf8(qel::DataPath(qel::kReportFileName)));
  if (path.isEmpty()) return;
  std::string error;
  if (qel::WriteConfigurationReport(ctx_.doc.Record(), path.toStdString(), &error))
    qel::ShowMessage(qel::StrPrintf(LoadString(qel::res::kReportSaved), path.toStdString().c_str()),
                     qel::MessageIcon::Information);
  else
    qel::ShowMessage(error, qel::MessageIcon::Error);
}

bool CMainFrame::PrintTextFile(const QString& path, QPrinter& printer) {
  QFile file(path);
  const std::string name = path.toStdString();
  if (!file.open(QIODevice::ReadOnly)) {
    qel::ShowMessage(qel::StrPrintf(LoadString(qel::res::kPrintFileUnreadable), name.c_str()),
                     qel::MessageIcon::Error);
    return false;
  }
  const QByteArray bytes = file.readAll();
  const qel::TextTable table = qel::ParseTextTable(std::string_view(bytes.data(), bytes.size()));
  // A file with no lines is reported and nothing is printed.
  if (table.rows.empty()) {
    qel::ShowMessage(qel::StrPrintf(LoadString(qel::res::kPrintTableEmpty), name.c_str()),
                     qel::MessageIcon::Information);
    return false;
  }
  if (!PrintTable(printer, QFileInfo(path).fileName(), table)) {
    qel::ShowMessage(LoadString(qel::res::kPrintFailed), qel::MessageIcon::Error);
    return false;
  }
  qel::ShowMessage(LoadString(qel::res::kPrintDone), qel::MessageIcon::Information);
  return true;
}

void CMainFrame::OnPrintTable() {
  const QString path =
      QFileDialog::getOpenFileName(this, QString(), QString(), Tr(qel::res::kPrintTableFilter));
  if (path.isEmpty()) return;
  // A default printer is used directly, without a print dialog.
  const QPrinterInfo def = QPrinterInfo::defaultPrinter();
  if (def.isNull()) {
    qel::ShowMessage(LoadString(qel::res::kPrintNoPrinter), qel::MessageIcon::Information);
    // The suggested PDF name is the table file's base name with ".pdf".
    const QString pdf = AskPdfPath(this, QFileInfo(path).completeBaseName() + ".pdf");
    if (pdf.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintTextFile(path, printer);
    return;
  }
  QPrinter printer(def, QPrinter::HighResolution);
  PrintTextFile(path, printer);
}

} // namespace qelgui
