/*
 * Decides which download-page command may start, from the atomic flags that the page and its
 * logbook worker share. BusyHold sets the busy flag and a direction flag for the scope of one
 * command. ReadConfigAsNewDocument replaces the document only after a complete read.
 */
#include "transfer/DownloadPageRules.h"

#include "config/ConfigFiles.h"
#include "config/Document.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "resources/Strings.h"

namespace qel {

bool MayStart(const DownloadFlags& flags, DownloadCommand command) {
  // Busy blocks every command; the cases below add the rules for the direction and download flags.
  if (flags.busy.load()) return false;
  switch (command) {
  case DownloadCommand::ReadConfig:
    return !flags.logbookRunning.load() && !flags.reading.load();
  case DownloadCommand::SendConfig:
    return !flags.logbookRunning.load() && !flags.sending.load();
  case DownloadCommand::Logbook:
  case DownloadCommand::ClearLogbook:
  case DownloadCommand::CabinetClock:
  case DownloadCommand::ChangePage:
    // The logbook, the clock and the page changes each need every flag clear.
    return !flags.logbookRunning.load() && !flags.reading.load() && !flags.sending.load();
  }
  return false;
}

BusyHold::BusyHold(DownloadFlags& flags, std::atomic<bool>* direction)
    : flags_(flags), direction_(direction) {
  flags_.busy.store(true);
  if (direction_) direction_->store(true);
}

BusyHold::~BusyHold() {
  // Clears in the reverse order of the constructor.
  if (direction_) direction_->store(false);
  flags_.busy.store(false);
}

bool HasLocation(const CEclairagePublicDoc& doc) {
  const ConfigRecord& r = doc.Record();
  return r.latDeg != 0 || r.latMin != 0 || r.latSec != 0 || r.lonDeg != 0 || r.lonMin != 0 ||
         r.lonSec != 0;
}

ConfigRead ReadConfigAsNewDocument(CEclairagePublicDoc& doc, CLiaison& link) {
  // The link replaces its record only once every register was read: a cut
  // or cancelled read leaves the current configuration and its file alone.
  const bool ok = link.ReadConfiguration();
  // exchange(0) reads and clears the cancel request in one step, on success and on failure alike,
  // so the next read starts uncancelled.
  const bool cancelled = link.cancelTransfer.exchange(0) != 0;
  if (!ok) {
    // Only a failure that was not cancelled shows the warning.
    if (!cancelled)
      ShowMessage("Erreur lors du transfert de la configuration", MessageIcon::Warning);
    doc.UpdateAllViews();
    return cancelled ? ConfigRead::Cancelled : ConfigRead::Failed;
  }
  // The read record is copied and checked before OnNewDocument runs, then assigned over the
  // document's record.
  ConfigRecord read = link.Record();
  CheckRegulationLimits(read);
  doc.OnNewDocument();
  doc.Record() = read;
  // What was read lives in no file yet: closing asks to save it.
  doc.SetModifiedFlag(true);
  doc.UpdateAllViews();
  return ConfigRead::Done;
}

unsigned ReadDoneText(int deviceState) {
  return deviceState == 0 ? res::kDlReadDoneInService : res::kDlReadDoneWaiting;
}

} // namespace qel
