// qelctl status: the cabinet's live values and state as the live pages
// show them; --watch refreshes them every half second until Ctrl-C.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

#include "LinkSession.h"
#include "config/Document.h"
#include "live/LiveDisplay.h"
#include "live/LiveMeasures.h"
#include "platform/DataFolder.h"

namespace {

std::atomic<bool> g_stop{false};

void OnInterrupt(int) {
  g_stop.store(true);
}

constexpr uint16_t kReadyMarker = 4660;

// What the main view's worker does at each of its cycles: the device state
// from the ready word, one sample of the measures, the phase flags.
void SampleCycle(qel::CEclairagePublicDoc& doc, const qel::LiveSource& live) {
  std::lock_guard lock(doc.DocumentMutex());
  uint16_t ready = 0;
  if (live.CopyLiveBytes(qel::kLiveStatusOffset + qel::kStatusReadyWord, 2, &ready))
    doc.deviceState.store(ready == kReadyMarker ? 0 : 1);
  qel::SampleMeasures(doc, live);
  qel::UpdatePhaseFlags(doc, live);
}

// `text` followed by blanks up to `width` characters (UTF-8 aware).
std::string Pad(const std::string& text, size_t width) {
  size_t chars = 0;
  for (unsigned char c : text)
    chars += (c & 0xC0) != 0x80;
  return text + std::string(chars < width ? width - chars : 0, ' ');
}

std::string RightAligned(const std::string& text, size_t width) {
  const std::string padded = Pad(text, width);
  return padded.substr(text.size()) + text;
}

void PrintColumns(const char* label, const std::string& a, const std::string& b,
                  const std::string& c) {
  std::printf("  %s%s%s%s\n", Pad(label, 24).c_str(), RightAligned(a, 10).c_str(),
              RightAligned(b, 10).c_str(), RightAligned(c, 10).c_str());
}

void PrintRow(const char* label, const qel::LiveDisplay& d, size_t first) {
  PrintColumns(label, d.measures[first], d.measures[first + 1], d.measures[first + 2]);
}

void PrintLine(const char* label, const std::string& text) {
  std::printf("%s : %s\n", Pad(label, 26).c_str(), text.c_str());
}

void Print(const qel::LiveDisplay& d) {
  if (d.hasBanner) std::printf("%s - %s\n", d.banner.c_str(), d.bannerLabels.c_str());
  std::printf("Mode : %s / %s\n\n", d.modeLabel.c_str(), d.modeLabel2.c_str());
  PrintColumns("Mesures", "Phase 1", "Phase 2", "Phase 3");
  PrintRow("Tensions (V)", d, 0);
  PrintRow("Courants (A)", d, 3);
  PrintRow("Mesures 6 à 8", d, 6);
  PrintRow("Cos phi", d, 9);
  PrintRow("Puissances 12 à 14", d, 12);
  PrintRow("Puissances 15 à 17", d, 15);
  PrintRow("Puissances 18 à 20", d, 18);
  PrintColumns("Phases", d.phases[0], d.phases[1], d.phases[2]);
  std::printf("\n");
  PrintLine("État du coffret", d.cabinetState);
  PrintLine("Démarrage", d.startUp);
  PrintLine("Niveau de fonctionnement", d.operatingLevel);
  PrintLine("État (bit 5)", d.state5);
  PrintLine("État (bit 4)", d.state4);
  PrintLine("Option 4", d.option4);
  PrintLine("Signal distant", d.remoteSignal);
  PrintLine("Temporisation (s)", d.delay);
  PrintLine("Temporisation mode 1 (s)", d.delayMode1);
  PrintLine("Temporisation mode 2 (s)", d.delayMode2);
  PrintLine("Temporisation mode 3 (s)", d.delayMode3);
  if (d.hasGeneralDelay) PrintLine("Temporisation générale (s)", d.generalDelay);
  PrintLine("Cycle en cours", std::to_string(d.cycleNumber) + " (" + d.cyclePicture + ")");
}

int RunStatus(const qelctl::Args& args) {
  const bool watch = qelctl::HasFlag(args, "--watch");
  qelctl::LinkSession session;
  if (!session.Open(args)) return 1;
  qel::CEclairagePublicDoc doc(session.record());
  qel::CLiaison& link = session.link();
  // The cycle pictures: the data folder's, else the shipped ones.
  const std::string folder =
      std::filesystem::path(qel::ExistingDataPath("cycles")).parent_path().string();

  // A fresh document has empty rings: fill them with the current reading so
  // that the first means are the cabinet's values, not a tenth of them.
  for (int i = 0; i < qel::kRingSamples; ++i)
    SampleCycle(doc, link);
  if (!watch) {
    Print(qel::ShowLive(doc, link, qel::LivePageKind::Voltage, folder));
    return link.IsCommOK() ? 0 : 1;
  }

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  const bool tty = isatty(1) != 0;
  // As in the application: the worker samples every 250 ms, the page shows
  // every 500 ms.
  for (int tick = 0; !g_stop.load(); ++tick) {
    if (tick % 2 == 0) {
      if (tty) std::printf("\033[H\033[2J");
      Print(qel::ShowLive(doc, link, qel::LivePageKind::Voltage, folder));
      if (!tty) std::printf("\n");
      std::fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    SampleCycle(doc, link);
  }
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  return 0;
}

const qelctl::CommandRegistration kStatus{
    {"status", "status (--tcp ... | --serial ... | --modem ...) [--slave N] [--watch]",
     "affiche les mesures et l'état de l'armoire (--watch : toutes les demi-secondes)", RunStatus}};

} // namespace
