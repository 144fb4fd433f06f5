// qelctl logbook: downloads the cabinet's logbook into the daily file and
// its "_Evt" events file, as the download page does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

#include "LinkSession.h"
#include "config/ConfigFiles.h"
#include "config/Document.h"
#include "platform/UserInterface.h"
#include "transfer/LogbookDownload.h"

namespace {

// A bar on the terminal once the read has lasted a second.
class TerminalProgress : public qel::TransferProgress {
public:
  TerminalProgress() : shown_(isatty(2) != 0), start_(std::chrono::steady_clock::now()) {}
  ~TerminalProgress() override { EndLine(); }
  // Leaves the bar's line (before a message is printed).
  void EndLine() {
    if (!drawn_) return;
    std::fprintf(stderr, "\n");
    drawn_ = shown_ = false;
  }
  void SetRange(int low, int high) override {
    low_ = low;
    high_ = high;
  }
  void SetPosition(int position) override {
    if (!shown_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    const int span = high_ > low_ ? high_ - low_ : 1;
    const int percent = std::clamp((position - low_) * 100 / span, 0, 100);
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\rJournal de bord [%.*s%*s] %3d %%", filled,
                 "########################################", kWidth - filled, "", percent);
    std::fflush(stderr);
    drawn_ = true;
  }
  void ShowIndicator(bool) override {}

private:
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_;
  int low_ = 0;
  int high_ = 100;
};

// Messages of the download on their own lines, below the bar.
class LogbookConsole : public qel::ConsoleUserInterface {
public:
  explicit LogbookConsole(TerminalProgress& progress) : progress_(progress) {
    qel::SetUserInterface(this);
  }
  ~LogbookConsole() override { qel::SetUserInterface(nullptr); }
  qel::MessageAnswer ShowMessage(const std::string& text, qel::MessageIcon icon,
                                 qel::MessageButtons buttons) override {
    progress_.EndLine();
    return ConsoleUserInterface::ShowMessage(text, icon, buttons);
  }

private:
  TerminalProgress& progress_;
};

int RunLogbook(const qelctl::Args& args) {
  const std::string* out = qelctl::OptionValue(args, "-o");
  if (!out) return qelctl::Fail("indiquez le fichier journalier à écrire : -o FICHIER.txt.", 2);
  qelctl::LinkSession session;
  // The header shows the site of a configuration, when one is given.
  if (const std::string* config = qelctl::OptionValue(args, "--config")) {
    std::string error;
    if (!qel::LoadConfigFiles(*config, session.record(), &error)) return qelctl::Fail(error);
  }
  if (!session.Open(args)) return 1;
  qel::CEclairagePublicDoc doc(session.record());
  if (!qel::CheckLogbookLink(session.link())) return 1;
  qel::LogbookDownloadResult result;
  {
    TerminalProgress progress;
    LogbookConsole console(progress);
    result = qel::DownloadLogbook(doc, session.link(), *out, &progress);
  }
  if (!result.filesCreated || result.writeFailed || !result.readAttempted || result.readFailed)
    return 1; // the message was printed
  std::printf("%u registres lus, %zu jours, %zu événements%s.\n", result.registersRead,
              result.walk.dailyRecords, result.walk.eventRecords,
              result.corrupt ? " (journal corrompu)" : "");
  return 0;
}

const qelctl::CommandRegistration kLogbook{
    {"logbook",
     "logbook -o FICHIER.txt [--config FICHIER.qel] (--tcp ... | --serial ... | --modem ...) "
     "[--slave N]",
     "télécharge le journal de bord de l'armoire (FICHIER.txt et FICHIER_Evt.txt)", RunLogbook}};

} // namespace
