// qelctl send-config: a .qel/.qid pair into the cabinet.
#include "LinkSession.h"
#include "config/ConfigFiles.h"
#include "config/Document.h"
#include "transfer/DocumentTransfer.h"

namespace {

int RunSendConfig(const qelctl::Args& args) {
  // The link options are passed to Positionals so that their values are not counted as the file
  // name.
  const auto files = qelctl::Positionals(args, qelctl::kLinkOptions);
  if (files.size() != 1) return qelctl::Fail("indiquez un seul fichier .qel à envoyer.", 2);
  qelctl::LinkSession session;
  std::string error;
  qel::ConfigRecord rec{};
  // The file is loaded before the link is opened, so a bad file fails without any connection.
  if (!qel::LoadConfigFiles(files[0], rec, &error)) return qelctl::Fail(error);
  if (!session.Open(args)) return 1;
  // The loaded record replaces session.record() only after Open, and the document is then built on
  // that record.
  session.record() = rec;
  qel::CEclairagePublicDoc doc(session.record());
  // Stays kSendRefused unless the lambda stores another value, which ends with exit code 1.
  int result = qel::kSendRefused;
  // Timed's own result is not used; the outcome is read from result.
  qelctl::Timed("Envoi de la configuration", [&] {
    result = qel::SendConfigToDevice(doc, session.link());
    return result == qel::kSendDone;
  });
  // Only kSendFailed gets a message here; kSendRefused exits 1 without one.
  if (result == qel::kSendFailed)
    return qelctl::Fail("l'envoi a échoué : la configuration de l'armoire est peut-être "
                        "incomplète.");
  return result == qel::kSendDone ? 0 : 1;
}

const qelctl::CommandRegistration kSendConfig{
    {"send-config", "send-config FICHIER.qel (--tcp ... | --serial ... | --modem ...) [--slave N]",
     "envoie une configuration à l'armoire", RunSendConfig}};

} // namespace
