/*
 * Answers the search callbacks for a terminal: a fixed connection choice, a stop past a set slave,
 * and optional progress lines.
 */
#include "link/ConsoleLinkWindows.h"

#include "link/DeviceListModel.h"
#include "link/Liaison.h"

namespace qel {

int ConsoleLinkWindows::AskConnection(CLiaison&) {
  return choice_;
}

void ConsoleLinkWindows::DeviceListChanged() {
  CLiaison* link = link_.load();
  if (!link) return;
  const int probe = link->probeSlave.load();
  // lastSlave_ defaults to 247, so a full walk is never cut. A probe of 0 marks the end of a
  // search and prints nothing.
  if (probe > lastSlave_.load()) link->cancelSearch.store(1);
  if (verbose_.load() && probe != lastShown_ && probe != 0) {
    std::fprintf(stderr, "\rRecherche %s   ",
                 SearchProgressText(probe, link->probeRetry.load()).c_str());
    std::fflush(stderr);
  }
  lastShown_ = probe;
}

} // namespace qel
