/*
 * Builds the download page and runs its cabinet exchanges. Reading and sending the configuration,
 * clearing the logbook and setting the cabinet clock run on the GUI thread; the logbook download
 * runs through a LogbookDownloadWorker. Each command first asks qel::MayStart with the shared
 * flags_, and most hold a qel::BusyHold for their scope; CanLeave refuses while flags_.busy is
 * set. BeginOperation and EndOperation frame each exchange: they reset the cancel request, set the
 * step text and progress, and lock or free the menu bar and buttons. Two half-second timers run
 * while the page is active, one refreshing the live panel and one the clock line.
 */
#include "pages/CDlgTelechargement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "dialogs/CabinetClockDialog.h"
#include "dialogs/LogbookViewerDialog.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "text/Format.h"
#include "transfer/DocumentTransfer.h"
#include "transfer/LogbookExport.h"
#include "transfer/LogbookFiles.h"
#include "widgets/LivePanel.h"

namespace qelgui {

using qel::DownloadCommand;
using qel::LoadString;
using qel::MessageIcon;

namespace {

// Number under which this page is registered.
constexpr int kDownloadPage = 5;
// Period of both refresh timers, in milliseconds.
constexpr int kTimerMs = 500;

// The wait cursor for the length of a scope.
struct WaitCursor {
  // The cursor is restored when the scope ends, on every return path.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// A pause of the GUI thread that keeps the window painted.
void Pause(int ms) {
  // Waits ms milliseconds, processing events for up to 10 ms at a time and sleeping 5 ms between.
  // The window repaints, while clicks and keys stay queued.
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    QThread::msleep(5);
  }
}

// Save dialog that adds the default extension when the name has none. It returns an empty string
// on cancel or with no selection, which OnDownloadLogbook takes as no download.
QString DefaultChooser(QWidget* parent, const QString& filter) {
  QFileDialog dlg(parent);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilter(filter);
  dlg.setDefaultSuffix(Tr(qel::res::kLogDefaultExtension));
  return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()
             ? dlg.selectedFiles().first()
             : QString();
}

} // namespace

// chooseFile_ starts as the save dialog above and is called through the member in
// OnDownloadLogbook.
CDlgTelechargement::CDlgTelechargement(CMainFrame& frame)
    : Page(frame, kDownloadPage), chooseFile_(DefaultChooser) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Tr(qel::res::kDlTitle), this);
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);

  // Every command button is named cmdN, is at least 36 pixels high and calls its member handler
  // when clicked.
  auto makeButton = [this](QWidget* parent, int command, unsigned text,
                           void (CDlgTelechargement::*handler)()) {
    auto* b = new QPushButton(Tr(text), parent);
    b->setObjectName(QStringLiteral("cmd%1").arg(command));
    b->setMinimumHeight(36);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };

  // The cabinet's identity and live state, above the commands.
  panel_ = new LivePanel(frame, LivePanelKind::Download, this);
  layout->addWidget(panel_);
  // The cabinet clock on a line of its own, under the panel: the panel's
  // identity column is too narrow for it beside the state words.
  if (QLabel* inPanel = panel_->Field(QStringLiteral("clock"))) inPanel->hide();
  // Filled by RefreshClock with the text of the panel's hidden clock field.
  clock_ = new QLabel(this);
  clock_->setObjectName(QStringLiteral("deviceClock"));
  layout->addWidget(clock_);

  auto* columns = new QHBoxLayout;
  auto* config = new QGroupBox(Tr(qel::res::kDlGroupConfig), this);
  auto* configRows = new QVBoxLayout(config);
  configRows->addWidget(
      makeButton(config, 1029, qel::res::kDlButtonRead, &CDlgTelechargement::OnReadConfig));
  configRows->addWidget(
      makeButton(config, 1028, qel::res::kDlButtonSend, &CDlgTelechargement::OnSendConfig));
  configRows->addWidget(
      makeButton(config, 1032, qel::res::kDlButtonClock, &CDlgTelechargement::OnCabinetClock));
  columns->addWidget(config);
  auto* logbook = new QGroupBox(Tr(qel::res::kDlGroupLogbook), this);
  auto* logbookRows = new QVBoxLayout(logbook);
  logbookRows->addWidget(makeButton(logbook, 1030, qel::res::kDlButtonLogbook,
                                    &CDlgTelechargement::OnDownloadLogbook));
  auto* viewer = new QPushButton(Tr(qel::res::kDlButtonViewer), logbook);
  viewer->setObjectName(QStringLiteral("viewLogbook"));
  viewer->setMinimumHeight(36);
  connect(viewer, &QPushButton::clicked, this, &CDlgTelechargement::OnViewLogbook);
  logbookRows->addWidget(viewer);
  logbookRows->addWidget(
      makeButton(logbook, 1031, qel::res::kDlButtonClear, &CDlgTelechargement::OnClearLogbook));
  columns->addWidget(logbook);
  layout->addLayout(columns);
  layout->addStretch(1);

  auto* work = new QHBoxLayout;
  step_ = new QLabel(this);
  step_->setObjectName(QStringLiteral("stepText"));
  step_->setMinimumWidth(260);
  step_->setWordWrap(true);
  work->addWidget(step_, 2);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, 100);
  progress_->setValue(0);
  work->addWidget(progress_, 2);
  // Hidden until the worker's sink shows it during a logbook download.
  indicator_ = new QLabel(QStringLiteral("\u25CF"), this);
  indicator_->setObjectName(QStringLiteral("indicator"));
  indicator_->setStyleSheet(QStringLiteral("color: #298A00;"));
  indicator_->setVisible(false);
  work->addWidget(indicator_);
  cancel_ = new QPushButton(Tr(qel::res::kDlButtonCancel), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  // Disabled until an operation that can be cancelled begins.
  cancel_->setEnabled(false);
  connect(cancel_, &QPushButton::clicked, this, &CDlgTelechargement::OnCancel);
  work->addWidget(cancel_);
  layout->addLayout(work);

  auto* nav = new QHBoxLayout;
  back_ = makeButton(this, 2430, qel::res::kButtonBack, &CDlgTelechargement::OnBack);
  forward_ = makeButton(this, 2431, qel::res::kButtonForward, &CDlgTelechargement::OnForward);
  nav->addWidget(back_);
  nav->addStretch();
  auto* mainPage =
      makeButton(this, 1236, qel::res::kDlButtonMainPage, &CDlgTelechargement::OnMainPage);
  nav->addWidget(mainPage);
  nav->addStretch();
  nav->addWidget(forward_);
  // Navigation buttons of the usual height, as on the other pages.
  for (QPushButton* b : {back_, mainPage, forward_})
    b->setMinimumHeight(0);
  layout->addLayout(nav);

  // timer0_ refreshes the live panel and timer1_ the clock.
  timer0_.setInterval(kTimerMs);
  timer1_.setInterval(kTimerMs);
  connect(&timer0_, &QTimer::timeout, this, &CDlgTelechargement::RefreshStatusPanel);
  connect(&timer1_, &QTimer::timeout, this, &CDlgTelechargement::RefreshClock);
}

CDlgTelechargement::~CDlgTelechargement() {
  // The worker is cancelled and waited for; what it posted is dropped with
  // this page.
  worker_.reset();
}

QPushButton* CDlgTelechargement::Button(int command) const {
  return findChild<QPushButton*>(QStringLiteral("cmd%1").arg(command));
}

// Frame() is not const, hence the cast for this const accessor.
qel::CLiaison* CDlgTelechargement::Link() const {
  return const_cast<CDlgTelechargement*>(this)->Frame().Context().liaison;
}

void CDlgTelechargement::OnActivate() {
  Page::OnActivate();
  // Back and forward follow the frame's page history.
  back_->setEnabled(!Frame().IsAtHistoryStart());
  forward_->setEnabled(!Frame().IsAtHistoryEnd());
  RefreshStatusPanel();
  RefreshClock();
  timer0_.start();
  timer1_.start();
}

void CDlgTelechargement::OnDeactivate() {
  timer0_.stop();
  timer1_.stop();
}

void CDlgTelechargement::OnDocumentUpdate() {
  RefreshStatusPanel();
}

void CDlgTelechargement::RefreshStatusPanel() {
  // The download holds the line: the panel waits for its end.
  if (!flags_.logbookRunning.load()) panel_->Refresh();
}

void CDlgTelechargement::RefreshClock() {
  // The panel refreshes its own hidden clock field, and its text is then copied to the line under
  // the panel.
  panel_->RefreshClock();
  if (QLabel* inPanel = panel_->Field(QStringLiteral("clock"))) clock_->setText(inPanel->text());
}

// ---- progress ----

void CDlgTelechargement::BeginOperation(unsigned stepText, bool cancellable, bool lockWindow) {
  // Clears any earlier cancel request before the new exchange.
  if (qel::CLiaison* link = Link()) link->cancelTransfer.store(0);
  step_->setText(Tr(stepText));
  progress_->setRange(0, 100);
  progress_->setValue(0);
  cancel_->setEnabled(cancellable);
  // Recorded so that EndOperation frees only a menu bar that this call locked.
  windowLocked_ = lockWindow;
  if (lockWindow) {
    // The link keeps the window alive between its requests: nothing else
    // of the window may start meanwhile (other pages, files, menus).
    Frame().menuBar()->setEnabled(false);
    // Every button but Cancel is disabled, including navigation and the viewer.
    for (QPushButton* b : findChildren<QPushButton*>())
      if (b != cancel_) b->setEnabled(false);
  } else {
    UpdateButtons();
  }
}

// A resultText of 0 leaves the step line empty.
void CDlgTelechargement::EndOperation(unsigned resultText) {
  cancel_->setEnabled(false);
  indicator_->setVisible(false);
  step_->setText(resultText ? Tr(resultText) : QString());
  if (windowLocked_) {
    Frame().menuBar()->setEnabled(true);
    windowLocked_ = false;
  }
  UpdateButtons();
}

// While a logbook download runs, every button except Cancel and the viewer is disabled; otherwise
// all are enabled and back and forward follow the history. Cancel is left as BeginOperation or
// EndOperation set it.
void CDlgTelechargement::UpdateButtons() {
  const bool running = flags_.logbookRunning.load();
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b != cancel_) b->setEnabled(!running);
  // During a download the viewer stays usable for the last logbook.
  if (auto* viewer = findChild<QPushButton*>(QStringLiteral("viewLogbook")))
    viewer->setEnabled(true);
  if (!running) {
    back_->setEnabled(!Frame().IsAtHistoryStart());
    forward_->setEnabled(!Frame().IsAtHistoryEnd());
  }
}

// Sets each step's percent, then pauses for it, so the bar moves through the model's fixed steps
// before and after the blocking call.
void CDlgTelechargement::RunSteps(const qel::ProgressStep* steps, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    progress_->setValue(steps[i].percent);
    if (steps[i].pauseMs) Pause(steps[i].pauseMs);
  }
}

// Sets the link's cancel flag and, during a logbook download, asks the worker to stop; the outcome
// arrives later through the sink. The button is disabled at once so it sends one request.
void CDlgTelechargement::OnCancel() {
  if (qel::CLiaison* link = Link()) link->cancelTransfer.store(1);
  if (worker_) worker_->Cancel();
  step_->setText(Tr(qel::res::kDlCancelling));
  cancel_->setEnabled(false);
}

// ---- configuration ----

void CDlgTelechargement::OnReadConfig() {
  // When MayStart refuses, nothing happens and no message is shown.
  if (!qel::MayStart(flags_, DownloadCommand::ReadConfig)) return;
  qel::BusyHold hold(flags_, &flags_.reading);
  qel::CLiaison* link = Link();
  if (!link || !link->IsCommOK()) {
    qel::ShowMessage(LoadString(qel::res::kDlNoLink), MessageIcon::Error);
    return;
  }
  // Only a document that has a location asks before being replaced. The views are updated and
  // pending events processed before the read starts, whatever the answer.
  if (qel::HasLocation(Doc())) {
    const qel::MessageAnswer answer = qel::ShowMessage(
        LoadString(qel::res::kDlReadQuestion), MessageIcon::Question, qel::MessageButtons::YesNo);
    Doc().UpdateAllViews();
    qel::Ui().PumpEvents();
    if (answer != qel::MessageAnswer::Yes) return;
  }
  // Declared outside the block so it survives the wait cursor's scope, and the final messages show
  // with a normal cursor.
  qel::ConfigRead result;
  {
    WaitCursor wait;
    BeginOperation(qel::res::kDlStepReading, true, true);
    RunSteps(qel::kReadStepsBefore.data(), qel::kReadStepsBefore.size());
    result = qel::ReadConfigAsNewDocument(Doc(), *link);
    RunSteps(qel::kReadStepsAfter.data(), qel::kReadStepsAfter.size());
    // Done, Cancelled and any other result each leave their own step text.
    EndOperation(result == qel::ConfigRead::Done        ? qel::res::kDlDoneStatus
                 : result == qel::ConfigRead::Cancelled ? qel::res::kDlReadCancelled
                                                        : qel::res::kDlReadFailedStatus);
  }
  // The title follows the document the read may have replaced.
  Frame().UpdateTitle();
  if (result == qel::ConfigRead::Done)
    qel::ShowMessage(LoadString(qel::ReadDoneText(Doc().deviceState.load())),
                     MessageIcon::Information);
  else if (result == qel::ConfigRead::Cancelled)
    qel::ShowMessage(LoadString(qel::res::kDlReadCancelled), MessageIcon::Information);
}

void CDlgTelechargement::OnSendConfig() {
  if (!qel::MayStart(flags_, DownloadCommand::SendConfig)) return;
  qel::BusyHold hold(flags_, &flags_.sending);
  qel::CLiaison* link = Link();
  if (!link || !link->IsCommOK()) {
    qel::ShowMessage(LoadString(qel::res::kDlNoLink), MessageIcon::Error);
    return;
  }
  int result;
  {
    WaitCursor wait;
    // A write cannot be taken back half-way: no cancel.
    BeginOperation(qel::res::kDlStepSending, false, true);
    RunSteps(qel::kSendStepsBefore.data(), qel::kSendStepsBefore.size());
    result = qel::SendConfigToDevice(Doc(), *link);
    RunSteps(qel::kSendStepsAfter.data(), qel::kSendStepsAfter.size());
    // A result that is neither done nor failed leaves the step line empty.
    EndOperation(result == qel::kSendDone     ? qel::res::kDlDoneStatus
                 : result == qel::kSendFailed ? qel::res::kDlSendFailedStatus
                                              : 0);
  }
  // Refused (no location): its message was shown by the send.
  if (result == qel::kSendDone)
    qel::ShowMessage(LoadString(qel::res::kDlSendDone), MessageIcon::Information);
  else if (result == qel::kSendFailed)
    qel::ShowMessage(LoadString(qel::res::kDlSendFailed), MessageIcon::Error);
}

void CDlgTelechargement::OnClearLogbook() {
  if (!qel::MayStart(flags_, DownloadCommand::ClearLogbook)) return;
  // Holds the busy state without a command-specific flag.
  qel::BusyHold hold(flags_, nullptr);
  qel::CLiaison* link = Link();
  if (!link || !link->IsCommOK()) {
    qel::ShowMessage(LoadString(qel::res::kDlNoLink), MessageIcon::Error);
    return;
  }
  const qel::MessageAnswer answer = qel::ShowMessage(
      LoadString(qel::res::kDlClearQuestion), MessageIcon::Question, qel::MessageButtons::OkCancel);
  // Either Ok or Yes counts as consent.
  if (answer != qel::MessageAnswer::Ok && answer != qel::MessageAnswer::Yes) return;
  bool ok;
  {
    WaitCursor wait;
    BeginOperation(qel::res::kDlStepClearing, false, true);
    ok = qel::SendCommandFlag(Doc(), *link);
    // A failure leaves the step line empty; its message comes after the cursor is restored.
    EndOperation(ok ? qel::res::kDlClearDone : 0);
  }
  if (!ok) qel::ShowMessage(LoadString(qel::res::kDlClearFailed), MessageIcon::Error);
}

// ---- logbook ----

void CDlgTelechargement::OnDownloadLogbook() {
  if (!qel::MayStart(flags_, DownloadCommand::Logbook)) return;
  // Cleared so the download starts without the previous corruption state.
  corrupt_ = false;
  qel::CLiaison* link = Link();
  if (!link || !link->IsCommOK()) {
    qel::ShowMessage(LoadString(qel::res::kLogNoLink), MessageIcon::Error);
    return;
  }
  // The page's flag keeps a second press out while the dialog is open.
  flags_.logbookRunning.store(true);
  // The flag is set before the file dialog, so MayStart refuses other commands while it is open.
  // Every early return below clears it again.
  const QString path = chooseFile_(this, Tr(qel::res::kLogFileFilter));
  if (path.isEmpty()) {
    flags_.logbookRunning.store(false);
    return;
  }
  const std::string daily = path.toStdString();
  // The events file path is derived from the daily file's path, and both are checked before the
  // read.
  const std::string events = qel::EventsFilePath(daily);
  // A folder that takes no file is told before the long read, not after.
  for (const std::string& p : {daily, events}) {
    if (!qel::CanCreateBeside(p)) {
      flags_.logbookRunning.store(false);
      qel::ShowMessage(qel::StrPrintf(LoadString(qel::res::kLogCreateFailed), p.c_str()),
                       MessageIcon::Information);
      return;
    }
  }
  StartLogbookWorker(path);
}

void CDlgTelechargement::StartLogbookWorker(const QString& dailyPath) {
  LogbookDownloadWorker::Sink sink;
  // A range of 0 to 0 becomes 0 to 1, since equal bounds would make the bar busy rather than show
  // a position.
  sink.range = [this](int low, int high) { progress_->setRange(low, std::max(high, low + 1)); };
  // The status counts from 1: position 0 with a maximum of 40 reads as 1 of 40.
  sink.position = [this](int position) {
    progress_->setValue(position);
    step_->setText(FromUtf8(qel::StrPrintf(LoadString(qel::res::kDlLogbookReadStatus), position + 1,
                                           std::max(progress_->maximum(), 1))));
  };
  sink.indicator = [this](bool shown) { indicator_->setVisible(shown); };
  sink.finished = [this](const LogbookDownloadOutcome& outcome) { OnLogbookFinished(outcome); };
  // Link() is not null here, because OnDownloadLogbook returned earlier without a communicating
  // link.
  worker_ = std::make_unique<LogbookDownloadWorker>(Doc(), *Link(), Doc().Record(),
                                                    dailyPath.toStdString(), this, sink);
  // The window is not locked; logbookRunning makes UpdateButtons disable the buttons instead.
  BeginOperation(qel::res::kDlStepLogbook, true, false);
  // A busy cursor on this page only, cleared in OnLogbookFinished.
  setCursor(Qt::BusyCursor);
  worker_->Start();
}

void CDlgTelechargement::OnLogbookFinished(const LogbookDownloadOutcome& outcome) {
  // The worker is joined and destroyed first, so worker_ is null for the rest of this method and
  // OnCancel no longer reaches it.
  worker_->Join();
  worker_.reset();
  unsetCursor();
  using Kind = LogbookDownloadOutcome::Kind;
  // Both a finished read and a read whose file write failed leave a logbook for the viewer, with
  // the cabinet's version.
  if (outcome.kind == Kind::Done || outcome.kind == Kind::WriteFailed) {
    hasLogbook_ = true;
    logbookVersion_ = outcome.deviceVersion;
  }
  corrupt_ = outcome.walk.corrupt;
  // Restores the 0 to 100 range that the sink replaced.
  progress_->setRange(0, 100);
  progress_->setValue(0);
  switch (outcome.kind) {
  case Kind::Done:
    // EndOperation clears the step line, which is then replaced by the counts of registers, daily
    // records and event records.
    EndOperation(0);
    step_->setText(
        FromUtf8(qel::StrPrintf(LoadString(qel::res::kDlLogbookDoneStatus), outcome.registersRead,
                                outcome.walk.dailyRecords, outcome.walk.eventRecords)));
    break;
  case Kind::WriteFailed:
  case Kind::ReadFailed:
    EndOperation(qel::res::kDlLogbookFailed);
    break;
  case Kind::Cancelled:
    EndOperation(qel::res::kDlLogbookCancelled);
    break;
  }
  // The messages of the download, shown here on the GUI thread while the
  // page still counts as downloading.
  if (corrupt_)
    qel::ShowMessage("Le journal de bord est corrompu suite a une interruption\ndu fonctionnement "
                     "du QEL.\nIl est recommandé d'effacer le journal de bord.",
                     "Corruption journal de bord", MessageIcon::Warning);
  switch (outcome.kind) {
  case Kind::Done:
    qel::ShowMessage(qel::StrPrintf("%s %s %s %s %s", LoadString(qel::res::kLogDoneFirst),
                                    outcome.dailyPath.c_str(), LoadString(qel::res::kLogDoneMiddle),
                                    outcome.eventsPath.c_str(), LoadString(qel::res::kLogDoneLast)),
                     MessageIcon::Information);
    break;
  case Kind::WriteFailed:
    qel::ShowMessage(
        qel::StrPrintf(LoadString(qel::res::kLogWriteFailed), outcome.failedPath.c_str()),
        MessageIcon::Error);
    break;
  case Kind::ReadFailed:
    qel::ShowMessage(LoadString(qel::res::kDlLogbookFailed), MessageIcon::Error);
    break;
  case Kind::Cancelled:
    qel::ShowMessage(LoadString(qel::res::kDlLogbookCancelled), MessageIcon::Information);
    break;
  }
  // Cleared only after all the boxes close, so the page counts as downloading until then; the
  // buttons are then enabled again.
  flags_.logbookRunning.store(false);
  UpdateButtons();
}

void CDlgTelechargement::OnViewLogbook() {
  // The viewer is told whether a logbook was downloaded and with which cabinet version.
  LogbookViewerDialog dlg(Doc(), hasLogbook_, logbookVersion_, this);
  dlg.exec();
}

// ---- clock and navigation ----

void CDlgTelechargement::OnCabinetClock() {
  if (!qel::MayStart(flags_, DownloadCommand::CabinetClock)) return;
  // The busy state is held while the modal dialog is open, so CanLeave refuses meanwhile.
  qel::BusyHold hold(flags_, nullptr);
  CabinetClockDialog dlg(Doc(), Link(), this);
  dlg.exec();
}

bool CDlgTelechargement::CanLeave() {
  // A send cannot be taken back half-way, and the window closed under a
  // transfer would end the program behind it: the page (and the window)
  // stay until the exchange ends.
  if (flags_.busy.load()) {
    // Refusal is told on the step line, not in a box.
    step_->setText(Tr(qel::res::kDlWaitForEnd));
    return false;
  }
  return Page::CanLeave();
}

void CDlgTelechargement::OnMainPage() {
  if (!qel::MayStart(flags_, DownloadCommand::ChangePage)) return;
  // Stops both timers before switching pages.
  OnDeactivate();
  Frame().ShowPage(qel::kMainPage, true);
}

void CDlgTelechargement::OnBack() {
  // Back and forward are refused through MayStart while an exchange runs.
  if (qel::MayStart(flags_, DownloadCommand::ChangePage)) Frame().Back();
}

void CDlgTelechargement::OnForward() {
  if (qel::MayStart(flags_, DownloadCommand::ChangePage)) Frame().Forward();
}

} // namespace qelgui
