// qelctl read-config: the cabinet's configuration into a .qel/.qid pair.
#include "LinkSession.h"
#include "config/ConfigFiles.h"
#include "config/Document.h"
#include "transfer/DocumentTransfer.h"

namespace {

int RunReadConfig(const qelctl::Args& args) {
  const std::string* out = qelctl::OptionValue(args, "-o");
  if (!out) return qelctl::Fail("indiquez le fichier à écrire : -o FICHIER.qel.", 2);
  qelctl::LinkSession session;
  // A failed Open ends with exit code 1 without a message from this function.
  if (!session.Open(args)) return 1;
  // The device read goes through doc, built on session.record(); the save below writes
  // session.record() rather than anything taken from doc.
  qel::CEclairagePublicDoc doc(session.record());
  // Timed runs the read under this label; a false result returns 1 before any file is written.
  if (!qelctl::Timed("Lecture de la configuration",
                     [&] { return qel::LoadConfigFromDevice(doc, session.link()); }))
    return 1;
  std::string error;
  if (!qel::SaveConfigFiles(*out, session.record(), &error)) return qelctl::Fail(error);
  return 0;
}

const qelctl::CommandRegistration kReadConfig{
    {"read-config",
     "read-config -o FICHIER.qel (--tcp ... | --serial ... | --modem ...) [--slave N]",
     "lit la configuration de l'armoire", RunReadConfig}};

} // namespace
