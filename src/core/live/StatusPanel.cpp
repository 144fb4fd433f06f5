/*
 * Builds the status panel. Site texts come from the config record; the mode labels and cycle
 * number come from ShowStatus run for the TDC kind. The rest comes from its own decoding of a full
 * copy of the status block and the first measure word. Without a link, or when either copy fails,
 * the voltage shows a placeholder and the other texts show the no-link string.
 */
#include "live/StatusPanel.h"

#include <cstring>

#include "live/LiveDisplay.h"
#include "live/LiveMeasures.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {
namespace {

constexpr size_t kStatusCommandByte = 9;

const char* ActiveText(bool active) {
  return active ? "Actif" : "Inactif";
}

} // namespace

// Only the low two bits count: 0..3 give Aucun, Extinction, Nominal, Economique, a mapping that
// differs from the operating level's.
const char* LevelCommandText(int bits) {
  switch (bits & 0x03) {
  case 0:
    return "Aucun";
  case 1:
    return "Extinction";
  case 2:
    return "Nominal";
  default:
    return "Economique";
  }
}

std::string WideCyclePicturePath(const std::string& appFolder, int cycleNumber) {
  return StrPrintf("%s/cycles/cycle_%d_small2.bmp", appFolder.c_str(), cycleNumber);
}

StatusPanel BuildStatusPanel(const CEclairagePublicDoc& doc, const LiveSource& live) {
  const ConfigRecord& record = doc.Record();
  StatusPanel p;
  p.cabinetId = Cp1252ToUtf8(record.CabinetId());
  p.commune = Cp1252ToUtf8(record.Commune());
  p.siteNote = Cp1252ToUtf8(record.SiteNote());

  // The mode labels, the cycle picture and the flags come from the same
  // decoding as the voltage page.
  LiveDisplay d;
  // An empty appFolder is passed because only the cycle number is taken from d, not the picture
  // path.
  ShowStatus(doc, live, LivePageKind::Tdc, std::string(), d);
  p.modeLabel = d.modeLabel;
  p.modeLabel2 = d.modeLabel2;
  p.cycleNumber = d.cycleNumber;

  uint8_t status[kLiveStatusSize];
  int32_t firstMeasure = 0;
  // Short-circuits: a failed status copy skips the measure copy, and either failure clears
  // communicating.
  p.communicating = live.IsCommOK() &&
                    live.CopyLiveBytes(kLiveStatusOffset, sizeof status, status) &&
                    live.CopyLiveBytes(kLiveMeasureOffset, sizeof firstMeasure, &firstMeasure);
  if (!p.communicating) {
    p.voltage = "xxxxx";
    const std::string none = LoadString(res::kLiveNoLink);
    for (std::string* s : {&p.remoteSignal, &p.startUp, &p.cabinetState, &p.operatingLevel,
                           &p.state5, &p.state4, &p.command})
      *s = none;
    return p;
  }
  // Integer division truncates the millivolts: 231200 shows "231 V".
  p.voltage = StrPrintf("%d V", firstMeasure / 1000);
  const uint8_t state = status[kStatusStateByte];
  p.remoteSignal = record.optionByte == 0                    ? "NC"
                   : (status[kStatusSignalByte] & 0x08) != 0 ? "non recue"
                                                             : "recue";
  p.startUp = (state & 0x08) ? "En cours" : "Inactif";
  p.cabinetState = ActiveText(state & 0x40);
  // Reused from ShowStatus's decoding of byte 8.
  p.operatingLevel = d.operatingLevel;
  p.state5 = ActiveText(state & 0x20);
  p.state4 = ActiveText((state & 0x10) || (status[kStatusStateByte2] & 0x04));
  // Byte 9 gives the command; in the recorded image, 2 shows "Nominal".
  p.command = LevelCommandText(status[kStatusCommandByte]);
  return p;
}

} // namespace qel
