#pragma once
// The download page's rules without its widgets: which of its commands may
// start while a configuration transfer or a logbook download runs, the
// progress steps of the configuration transfers, and reading a cabinet's
// configuration as a new document without losing the current one when the
// read fails or is cancelled.
#include <array>
#include <atomic>

namespace qel {

class CEclairagePublicDoc;
class CLiaison;

enum class DownloadCommand {
  ReadConfig,
  SendConfig,
  ClearLogbook,
  Logbook,
  CabinetClock,
  ChangePage, // Back, Forward, main page
};

// Flags shared by the page (GUI thread) and its logbook worker.
struct DownloadFlags {
  std::atomic<bool> busy{false};    // a command of the page talks to the cabinet
  std::atomic<bool> reading{false}; // cabinet -> PC
  std::atomic<bool> sending{false}; // PC -> cabinet
  std::atomic<bool> logbookRunning{false};
};

// Whether `command` may start now. While a configuration transfer runs
// nothing else starts; while a download runs, neither the transfers, the
// clock dialog nor the page changes; two downloads never run together.
bool MayStart(const DownloadFlags& flags, DownloadCommand command);

// Holds the busy flag, and a direction flag when given, for the length of
// a command; both are cleared on every way out (an early refusal
// included), so that the page never stays locked.
class BusyHold {
public:
  BusyHold(DownloadFlags& flags, std::atomic<bool>* direction);
  ~BusyHold();
  BusyHold(const BusyHold&) = delete;
  BusyHold& operator=(const BusyHold&) = delete;

private:
  DownloadFlags& flags_;
  std::atomic<bool>* direction_;
};

// One step of a configuration transfer's progress bar: the position, then
// a pause so the technician sees it move.
struct ProgressStep {
  int percent;
  int pauseMs;
};
inline constexpr std::array<ProgressStep, 3> kReadStepsBefore{{{5, 50}, {25, 50}, {50, 0}}};
inline constexpr std::array<ProgressStep, 2> kReadStepsAfter{{{100, 100}, {0, 0}}};
inline constexpr std::array<ProgressStep, 3> kSendStepsBefore{{{5, 200}, {25, 200}, {50, 0}}};
inline constexpr std::array<ProgressStep, 2> kSendStepsAfter{{{100, 400}, {0, 0}}};

// Whether the record has a geographic location (the six location words
// are not all zero): reading over it asks first, sending needs it.
bool HasLocation(const CEclairagePublicDoc& doc);

enum class ConfigRead { Done, Failed, Cancelled };

// Reads the cabinet's configuration; the link's cancelTransfer (set by the
// user meanwhile, cleared here) stops it. Done: the document is a new, unnamed
// configuration holding what was read (regulation limits checked), marked
// modified since it is in no file yet. Failed (with the French warning) or
// Cancelled: the record, the file name and the modified flag are as they
// were.
ConfigRead ReadConfigAsNewDocument(CEclairagePublicDoc& doc, CLiaison& link);

// The resource text of the message after a successful read, chosen by the
// cabinet's state (0: in service).
unsigned ReadDoneText(int deviceState);

} // namespace qel
