#pragma once
// Drives one session of the real application (qelgui::RunQel) as a user:
// a list of named steps, each polled every few milliseconds from the
// application's own event loops (login dialog, main window, modal windows)
// until it is done or its time runs out. The session runs in a child
// process; failures are written to stderr with the step's name, and the
// child's exit status is their count.
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace e2e {

struct Step {
  std::string name;
  // Called until it returns true (done); it must never block.
  std::function<bool()> poll;
  int timeoutSeconds = 30;
  // Also done when the application has ended (its event loop may stop
  // before the step is polled: quitting waits for the link without one).
  bool doneWhenEnded = false;
};

class Session {
public:
  void Add(std::string name, std::function<bool()> poll, int timeoutSeconds = 30);
  // Runs once, then the next step.
  void Do(std::string name, std::function<void()> action);
  // The application has closed its window and ended.
  void AddEnd(std::string name, std::function<bool()> poll);
  // A failure of the current step (the session goes on).
  void Fail(const std::string& what);
  // What the current step still waits for, told if its time runs out (a
  // modal window may be gone before the code that opened it has finished).
  void Waiting(std::string what) { waiting_ = std::move(what); }
  bool Check(bool ok, const std::string& what) {
    if (!ok) Fail(what);
    return ok;
  }

  // Forks; the child runs `qel ARGS...` with the steps and exits. Returns
  // the child's failures (its stderr), empty when every step passed.
  std::string Run(const std::vector<std::string>& args);

private:
  friend struct Runner;
  std::vector<Step> steps_;
  size_t at_ = 0;
  std::vector<std::string> failures_;
  std::string waiting_;
};

// Helpers for the steps.
QWidget* Modal(); // the active modal window, nullptr when none
template <typename T> T* ModalOf() {
  return qobject_cast<T*>(Modal());
}
// Types `text` into the line edit `name` of `w` as the keyboard does.
bool Type(QWidget* w, const char* name, const QString& text);
// Presses the button of `w` whose text is `text` (or object name).
bool Press(QWidget* w, const QString& text);
// The file dialog open now: `path` typed and accepted.
bool AnswerFileDialog(const QString& path);
// The message box open now: its text contains `part`; `button` pressed.
bool AnswerMessage(const QString& part, int button, std::string* text = nullptr);

} // namespace e2e
