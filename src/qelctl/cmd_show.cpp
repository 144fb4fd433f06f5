// qelctl show: every field of a configuration.
#include <cstdio>

#include "Command.h"
#include "RecordPrinter.h"
#include "config/ConfigFiles.h"

namespace {

int RunShow(const qelctl::Args& args) {
  // Exactly one file name is required; anything else is a usage error with code 2.
  const auto files = qelctl::Positionals(args, {});
  if (files.size() != 1) return qelctl::Fail("indiquez un seul fichier .qel à afficher.", 2);
  qel::ConfigRecord rec{};
  std::string error;
  if (!qel::LoadConfigFiles(files[0], rec, &error)) return qelctl::Fail(error);
  // --json selects the JSON rendering, otherwise the text one.
  const std::string out =
      qelctl::HasFlag(args, "--json") ? qelctl::RecordAsJson(rec) : qelctl::RecordAsText(rec);
  // fwrite with the string's size writes it as is, adding no newline.
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

const qelctl::CommandRegistration kShow{
    {"show", "show FICHIER.qel [--json]", "affiche tous les champs d'une configuration", RunShow}};

} // namespace
