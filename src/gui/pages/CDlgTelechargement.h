#pragma once
// Page 5, transfers with the cabinet: the configuration read from and sent
// to the cabinet (on the GUI thread, the window kept alive between the
// link's requests), the logbook downloaded on a worker thread of its own
// into its two export files, the logbook cleared, the cabinet clock dialog,
// and a live identity and status panel refreshed every 500 ms.
//
// The rules of what may start when are qel::MayStart's; the worker never
// touches a widget: it posts its progress and result to this page.
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "download/LogbookDownloadWorker.h"
#include "pages/Page.h"
#include "transfer/DownloadPageRules.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qel {
class CLiaison;
}

namespace qelgui {

class LivePanel;

class CDlgTelechargement : public Page {
  Q_OBJECT
public:
  explicit CDlgTelechargement(CMainFrame& frame);
  ~CDlgTelechargement() override;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDocumentUpdate() override;
  // Not while a command talks to the cabinet from this page.
  bool CanLeave() override;

  // Commands of the page (the buttons call them).
  void OnReadConfig();      // 1029
  void OnSendConfig();      // 1028
  void OnDownloadLogbook(); // 1030
  void OnClearLogbook();    // 1031
  void OnCabinetClock();    // 1032
  void OnMainPage();        // 1236
  void OnBack();            // 2430
  void OnForward();         // 2431
  void OnViewLogbook();
  void OnCancel();

  // The save-file question of the download: returns the chosen path, or
  // an empty text for Cancel. Default: the file dialog.
  using FileChooser = std::function<QString(QWidget* parent, const QString& filter)>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  const qel::DownloadFlags& Flags() const { return flags_; }
  bool LogbookRunning() const { return flags_.logbookRunning.load(); }
  bool TimersActive() const { return timer0_.isActive() && timer1_.isActive(); }
  // The corrupt flag of the last download.
  bool LastDownloadCorrupt() const { return corrupt_; }
  QPushButton* Button(int command) const;
  QProgressBar* Progress() const { return progress_; }
  QLabel* StepText() const { return step_; }
  LivePanel* StatusPanel() const { return panel_; }
  // One tick of each timer.
  void RefreshStatusPanel();
  void RefreshClock();

private:
  qel::CLiaison* Link() const;
  // Shows "what is being done" with the progress bar; the cancel button
  // when the operation can be cancelled. The rest of the window is closed
  // to the user meanwhile for a transfer of the GUI thread.
  void BeginOperation(unsigned stepText, bool cancellable, bool lockWindow);
  void EndOperation(unsigned resultText);
  void RunSteps(const qel::ProgressStep* steps, size_t count);
  void StartLogbookWorker(const QString& dailyPath);
  void OnLogbookFinished(const LogbookDownloadOutcome& outcome);
  void UpdateButtons();

  qel::DownloadFlags flags_;
  bool corrupt_ = false;
  bool windowLocked_ = false;
  FileChooser chooseFile_;
  std::unique_ptr<LogbookDownloadWorker> worker_;
  int logbookVersion_ = 0;
  bool hasLogbook_ = false;

  QLabel* step_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* indicator_ = nullptr;
  QLabel* clock_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  LivePanel* panel_ = nullptr;
  QTimer timer0_;
  QTimer timer1_;
};

} // namespace qelgui
