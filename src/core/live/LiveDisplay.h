#pragma once
// What a live page shows at each tick of its timer, rebuilt from scratch
// from the document and the link's live copy: every text (UTF-8), the
// enabled state of the controls that need the link, the cycle picture and
// the banner. The voltage page shows all of it; the TDC page has no general
// delay text and no banner.
#include <array>
#include <string>

#include "config/Document.h"
#include "live/LiveMeasures.h"
#include "live/LiveSource.h"

namespace qel {

enum class LivePageKind { Voltage, Tdc };

struct LiveDisplay {
  // ShowMeasures: values 0..20 as the page shows them.
  std::array<std::string, kMeasureCount> measures;
  bool hasGeneralDelay = false;
  std::string generalDelay; // whole seconds of the byte-32 delay

  // ShowStatus.
  std::string modeLabel;
  std::string modeLabel2;
  std::string option4;               // flag 4
  std::array<std::string, 3> phases; // phase flags 1..3
  std::string cabinetState;          // byte 8 bit 6
  std::string startUp;               // byte 8 bit 3
  std::string operatingLevel;        // byte 8 bits 0-1
  std::string state5;                // byte 8 bit 5
  std::string state4;                // byte 8 bit 4 or byte 11 bit 2
  std::string remoteSignal;
  std::string delayMode1; // byte 44, seconds
  std::string delayMode2; // byte 36
  std::string delayMode3; // byte 40
  std::string delay;      // byte 32, whole seconds
  // The controls that need the link (indicator buttons take the colour of
  // their control's state).
  bool controlsEnabled = false;
  int cycleNumber = 50;
  std::string cyclePicture;
  bool hasBanner = false;
  std::string banner;
  std::string bannerLabels; // both labels show the same text
};

// The measure texts from the rings (taken under the document's mutex: do
// not call with it held).
void ShowMeasures(CEclairagePublicDoc& doc, const LiveSource& live, LivePageKind kind,
                  LiveDisplay& out);
// The status texts. `appFolder` holds the "cycles" pictures.
void ShowStatus(const CEclairagePublicDoc& doc, const LiveSource& live, LivePageKind kind,
                const std::string& appFolder, LiveDisplay& out);
// ShowMeasures then ShowStatus, as a page's timer runs them.
LiveDisplay ShowLive(CEclairagePublicDoc& doc, const LiveSource& live, LivePageKind kind,
                     const std::string& appFolder);

// The text of measure `k` (0..20) for its mean, before the low-current rule.
std::string MeasureText(int k, double mean);

// The cycle picture of a cycle number (50 when unreadable, 255 past 6).
std::string CyclePicturePath(const std::string& appFolder, int cycleNumber);

} // namespace qel
