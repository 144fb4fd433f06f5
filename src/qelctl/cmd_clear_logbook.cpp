// qelctl clear-logbook: asks the cabinet to clear its logbook.
#include "LinkSession.h"
#include "config/Document.h"
#include "transfer/DocumentTransfer.h"

namespace {

// If Open fails, it has already printed its message, so only status 1 is returned. The command
// flag is sent through a document built on the session's record.
int RunClearLogbook(const qelctl::Args& args) {
  qelctl::LinkSession session;
  if (!session.Open(args)) return 1;
  qel::CEclairagePublicDoc doc(session.record());
  if (!qel::SendCommandFlag(doc, session.link()))
    return qelctl::Fail("la commande d'effacement du journal de bord a échoué.");
  return 0;
}

// Runs during static initialisation and adds the command to the table.
const qelctl::CommandRegistration kClearLogbook{
    {"clear-logbook", "clear-logbook (--tcp ... | --serial ... | --modem ...) [--slave N]",
     "efface le journal de bord de l'armoire", RunClearLogbook}};

} // namespace
