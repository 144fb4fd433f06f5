/*
 * Moves the configuration record between the link and the cabinet, and refuses to send a record
 * that has no geographic location.
 */
#include "transfer/DocumentTransfer.h"

#include "config/ConfigFiles.h"
#include "config/Document.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"

namespace qel {

bool LoadConfigFromDevice(CEclairagePublicDoc& doc, CLiaison& link) {
  if (!link.ReadConfiguration()) {
    ShowMessage("Erreur lors du transfert de la configuration", MessageIcon::Warning);
    // The views are refreshed after a failure as well.
    doc.UpdateAllViews();
    return false;
  }
  CheckRegulationLimits(link.Record());
  doc.UpdateAllViews();
  return true;
}

int SendConfigToDevice(CEclairagePublicDoc&, CLiaison& link) {
  const ConfigRecord& r = link.Record();
  // Six zero location fields mean no location; the test reads the link's record, not the
  // document's.
  if (r.latDeg == 0 && r.latMin == 0 && r.latSec == 0 && r.lonDeg == 0 && r.lonMin == 0 &&
      r.lonSec == 0) {
    ShowMessage("Avant transfert vers le QEL, une localisation géographique doit être définie",
                MessageIcon::Error);
    return kSendRefused;
  }
  return link.WriteConfiguration() ? kSendDone : kSendFailed;
}

} // namespace qel
