/*
 * Adapters between the main view and the link. They read connection state from the link's atomic
 * flags, split the modem list from a comma-separated buffer and find the chosen modem's index in
 * it. They also read the last polled status word and turn one sample of live measures into the
 * document's clock and message lines.
 */
#include "link/LiaisonMainViewLink.h"

#include <algorithm>

#include "config/Document.h"
#include "link/Liaison.h"
#include "live/LiveDisplay.h"
#include "live/LiveMeasures.h"
#include "resources/Strings.h"
#include "text/Format.h"
#include "transfer/DocumentTransfer.h"

namespace qelgui {

// For example, "A,B,,C" with max 10 gives "A","B","","C", and with max 2 gives "A","B". A trailing
// comma adds no empty name, and an empty list gives none.
std::vector<std::string> SplitModemList(const std::string& list, size_t max) {
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < list.size() && names.size() < max) {
    // find returns npos after the last comma; clamping to the size makes the last name run to the
    // end.
    const size_t comma = std::min(list.find(',', pos), list.size());
    names.push_back(list.substr(pos, comma - pos));
    pos = comma + 1;
  }
  return names;
}

bool LiaisonMainViewLink::IsOpen() {
  return link_.IsRunning() && link_.driverConnected.load() != 0;
}

bool LiaisonMainViewLink::IsConnected() {
  return link_.connected.load() != 0;
}

std::vector<std::string> LiaisonMainViewLink::ModemNames() {
  char buffer[500] = {};
  // The returned count caps how many names are kept; a negative count keeps none.
  const int count = link_.CopyModemList(buffer);
  // Forces a terminator so the buffer reads as a C string even if the copy filled it.
  buffer[sizeof buffer - 1] = '\0';
  return SplitModemList(buffer, static_cast<size_t>(std::max(count, 0)));
}

int LiaisonMainViewLink::SelectedModem() {
  const qel::ConnParams p = link_.GetConnParams();
  const std::string chosen = qel::FieldText(p.modem.modemName, sizeof p.modem.modemName);
  // An empty stored name means no choice; a name missing from the current list also gives -1.
  if (chosen.empty()) return -1;
  const std::vector<std::string> names = ModemNames();
  const auto it = std::find(names.begin(), names.end(), chosen);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::optional<uint16_t> LiaisonMainViewLink::ReadStateMarker() {
  // The status word as the last poll cycle read it (register 100).
  uint16_t word = 0;
  // A failed copy gives nullopt rather than 0, so callers can tell a zero word from no read.
  if (!link_.CopyLiveBytes(qel::kStatusReadyWord, sizeof word, &word)) return std::nullopt;
  return word;
}

std::string LiaisonMainViewLink::SampleLiveStatus(qel::CEclairagePublicDoc& doc) {
  // The poller holds the document's mutex here.
  qel::SampleMeasures(doc, link_);
  qel::UpdatePhaseFlags(doc, link_);
  qel::LiveDisplay display;
  qel::ShowStatus(doc, link_, qel::LivePageKind::Voltage, link_.StartDirectory(), display);
  // The line carries the cabinet state, operating level and cycle number, and is both stored as
  // the message text and returned.
  std::string line =
      qel::StrPrintf(qel::LoadString(qel::res::kMainViewLiveFormat), display.cabinetState.c_str(),
                     display.operatingLevel.c_str(), display.cycleNumber);
  // What the live pages show on their clock and message lines.
  doc.SetClockText(qel::DeviceClockText(link_));
  doc.SetMessageText(line);
  return line;
}

} // namespace qelgui
