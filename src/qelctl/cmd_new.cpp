// qelctl new: writes the .qel/.qid pair of a new configuration.
#include "Command.h"
#include "app/Demonstration.h"
#include "config/ConfigFiles.h"
#include "config/Defaults.h"

namespace {

// Builds a configuration without any link: either the demonstration one or the defaults, then
// saves it as the .qel/.qid pair.
int RunNew(const qelctl::Args& args) {
  const auto files = qelctl::Positionals(args, {});
  // Exactly one file name is required; none or several ends with exit code 2.
  if (files.size() != 1) return qelctl::Fail("indiquez un seul fichier .qel à créer.", 2);
  qel::ConfigRecord rec{};
  if (qelctl::HasFlag(args, "--demo"))
    qel::MakeDemonstrationConfiguration(rec);
  else
    qel::ResetToDefaults(rec);
  std::string error;
  // The error text filled by SaveConfigFiles becomes the failure message.
  if (!qel::SaveConfigFiles(files[0], rec, &error)) return qelctl::Fail(error);
  return 0;
}

const qelctl::CommandRegistration kNew{
    {"new", "new FICHIER.qel [--demo]",
     "crée une configuration neuve (FICHIER.qel et son .qid) ; --demo : celle de démonstration",
     RunNew}};

} // namespace
