/*
 * Runs a scripted user session against the real application in a forked child. Session::Run forks,
 * and the child registers Runner::Start as a Qt pre-routine so that a 20 ms timer starts polling
 * the step list as soon as the application object exists; then it runs the application. On each
 * tick the current step is polled: true moves to the next step, and running past the step's time
 * records what is on screen and ends the child. Runner::Finish writes the failures to a temporary
 * report file and exits with 0 or 1, and the parent waits, reads that report back and returns it.
 * The helpers click and accept through queued calls, so an action that opens a modal window never
 * blocks the poll that caused it.
 */
#include "E2eDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include "QelApplication.h"

namespace e2e {

namespace {
constexpr int kTickMs = 20;
// Set only in the child, before the application starts. Runner's static functions and the timer
// lambda reach the session and the report path through these globals.
Session* g_session = nullptr;
std::string g_report;
} // namespace

// The steps, polled from whatever event loop runs (login dialog, main
// window, a modal window); a poll never blocks, so a nested loop never
// re-enters one.
struct Runner {
  static void Start() {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    // The statics persist across ticks. busy skips a tick that fires while a poll is still on the
    // stack, and started makes the step's clock restart on the first tick that polls a new step,
    // so its time counts from when it became current.
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock] {
      static bool busy = false;
      static bool started = false;
      Session& s = *g_session;
      // Once every step is done the timer stops, and the child goes on until the application
      // itself ends and Run's code calls Finish(true).
      if (busy || s.at_ >= s.steps_.size()) {
        if (s.at_ >= s.steps_.size()) timer->stop();
        return;
      }
      busy = true;
      if (!started) {
        clock->restart();
        started = true;
      }
      if (s.steps_[s.at_].poll()) {
        ++s.at_;
        // The waiting note belongs to the step just passed, so it is cleared before it could show
        // up in a later step's time-out.
        s.waiting_.clear();
        started = false;
      } else if (clock->elapsed() > s.steps_[s.at_].timeoutSeconds * 1000LL) {
        // What the user would see at that moment.
        std::string seen = "délai dépassé";
        if (!s.waiting_.empty()) seen += " (" + s.waiting_ + ")";
        // The time-out message names the active modal window's class and, for a message box, its
        // text.
        if (QWidget* m = Modal()) {
          seen += std::string(", fenêtre ouverte : ") + m->metaObject()->className();
          if (auto* box = qobject_cast<QMessageBox*>(m))
            seen += " « " + box->text().toStdString() + " »";
        }
        s.Fail(seen);
        // Called without ended, so no remaining step is counted as done. The child exits here.
        Finish(); // the rest cannot run
      }
      busy = false;
    });
    timer->start(kTickMs);
  }

  // With ended true (the application has returned), trailing steps marked doneWhenEnded count as
  // passed: steps [A, B(end)] with at_ 1 end at 2 with no failure. A step still pending is
  // reported only when nothing else failed.
  static void Finish(bool ended = false) {
    Session& s = *g_session;
    while (ended && s.at_ < s.steps_.size() && s.steps_[s.at_].doneWhenEnded)
      ++s.at_;
    if (s.at_ < s.steps_.size() && s.failures_.empty())
      s.failures_.push_back("l'application s'est arrêtée avant l'étape « " + s.steps_[s.at_].name +
                            " »");
    if (FILE* f = std::fopen(g_report.c_str(), "w")) {
      for (const std::string& line : s.failures_)
        std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
    // Flushes every stdio stream before _exit, which skips that flush.
    std::fflush(nullptr);
    // _exit keeps the child from returning into the test program and running the remaining tests
    // or the parent's destructors.
    _exit(s.failures_.empty() ? 0 : 1);
  }
};

void Session::Add(std::string name, std::function<bool()> poll, int timeoutSeconds) {
  steps_.push_back({std::move(name), std::move(poll), timeoutSeconds});
}

void Session::AddEnd(std::string name, std::function<bool()> poll) {
  // Always given 30 seconds, and marked doneWhenEnded.
  steps_.push_back({std::move(name), std::move(poll), 30, true});
}

void Session::Do(std::string name, std::function<void()> action) {
  // Wraps the action in a poll that succeeds on its first call, so it runs exactly once.
  Add(std::move(name), [action] {
    action();
    return true;
  });
}

void Session::Fail(const std::string& what) {
  // "fin" when every step has already passed.
  const std::string step = at_ < steps_.size() ? steps_[at_].name : std::string("fin");
  failures_.push_back("étape « " + step + " » : " + what);
}

std::string Session::Run(const std::vector<std::string>& args) {
  char report[] = "/tmp/qel-e2e-XXXXXX";
  // mkstemp creates the unique file and replaces the X's in place. Only the name is needed by the
  // child, so the descriptor is closed at once.
  const int fd = mkstemp(report);
  if (fd < 0) return "rapport impossible";
  close(fd);
  // Flushed before fork, so that output still buffered is not written once by each process.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    g_session = this;
    g_report = report;
    // The pre-routine runs when the application object is built inside RunQel, so the timer gets a
    // live qApp as its parent.
    qAddPreRoutine(&Runner::Start);
    std::vector<std::string> argv = {"qel"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv)
      raw.push_back(a.data());
    raw.push_back(nullptr);
    qelgui::RunQel(static_cast<int>(argv.size()), raw.data());
    Runner::Finish(true);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  QFile f(QString::fromLocal8Bit(report));
  std::string failures;
  if (f.open(QIODevice::ReadOnly)) failures = f.readAll().toStdString();
  unlink(report);
  // An empty report with an abnormal status, such as a crash or a non-zero exit, is still reported
  // as a failure, with the raw wait status.
  if (failures.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    failures = "la session s'est terminée anormalement (statut " + std::to_string(status) + ")";
  return failures;
}

QWidget* Modal() {
  return QApplication::activeModalWidget();
}

bool Type(QWidget* w, const char* name, const QString& text) {
  // A null widget or no line edit of that name gives false.
  auto* e = w ? w->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
  if (!e) return false;
  e->setFocus();
  // The old text is selected and deleted, then the new text is typed key by key. This goes through
  // the same key events the keyboard produces, and the result is confirmed by comparing the final
  // text.
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
  return e->text() == text;
}

bool Press(QWidget* w, const QString& text) {
  if (!w) return false;
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    // The first enabled, visible button matching either its text or its object name is used, so
    // object names can stand in for captions.
    if ((b->text() == text || b->objectName() == text) && b->isEnabled() && b->isVisible()) {
      // Later, from the event loop: the click may open a modal window.
      QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
      return true;
    }
  }
  return false;
}

bool AnswerFileDialog(const QString& path) {
  auto* d = ModalOf<QFileDialog>();
  if (!d || !d->isVisible()) return false;
  // The name typed in the dialog's own field, as the user does; accepted
  // once the dialog reads it back (it fills itself in the background).
  if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
  d->selectFile(path);
  // Returns false until the dialog reports the path as selected, so the step is simply polled
  // again.
  if (d->selectedFiles().value(0) != path) return false;
  QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
  return true;
}

bool AnswerMessage(const QString& part, int button, std::string* text) {
  auto* box = ModalOf<QMessageBox>();
  if (!box) return false;
  // The text is handed back even when it does not match, so the caller can put it in its failure
  // message.
  if (text) *text = box->text().toStdString();
  // An empty part matches any text, so the box is answered whatever it says.
  if (!box->text().contains(part)) return false;
  // The int is taken as a standard button. A box without that button gives false.
  QAbstractButton* b = box->button(static_cast<QMessageBox::StandardButton>(button));
  if (!b) return false;
  QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
  return true;
}

} // namespace e2e
