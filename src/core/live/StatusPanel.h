#pragma once
// The status panel of the cabinet pages (parametrisation, bypass test,
// download): the configuration's identity, the cabinet's output voltage,
// its state words, the last level command and the running cycle, rebuilt
// at each timer tick from the document and the link's live copy.
#include <string>

#include "config/Document.h"
#include "live/LiveSource.h"

namespace qel {

struct StatusPanel {
  // Identity of the configuration (UTF-8).
  std::string cabinetId;
  std::string commune;
  std::string siteNote;

  bool communicating = false;
  std::string voltage;        // "%d V" of measure 0, "xxxxx" without link
  std::string remoteSignal;   // "NC", "non recue", "recue"
  std::string startUp;        // byte 8 bit 3
  std::string cabinetState;   // byte 8 bit 6
  std::string operatingLevel; // byte 8 bits 0-1
  std::string state5;         // byte 8 bit 5
  std::string state4;         // byte 8 bit 4 or byte 11 bit 2
  std::string command;        // byte 9 bits 0-1
  std::string modeLabel;      // night mode name
  std::string modeLabel2;     // third mode name
  int cycleNumber = 50;       // 50 unreadable, 255 unknown
};

// Without a link every live text shows the common text for a missing link.
StatusPanel BuildStatusPanel(const CEclairagePublicDoc& doc, const LiveSource& live);

// Byte 9 bits 0-1: "Aucun", "Extinction", "Nominal", "Economique".
const char* LevelCommandText(int bits);

// The cycle picture of the download page (wider than the live pages' one).
std::string WideCyclePicturePath(const std::string& appFolder, int cycleNumber);

} // namespace qel
