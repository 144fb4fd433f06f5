#pragma once
// The application's command line:
//   qel [--ip a.b.c.d[:PORT]] [FICHIER.qel]
//   qel --screenshots DOSSIER [FICHIER.qel]
#include <QString>
#include <QStringList>
#include <optional>

#include "link/LinkLifetime.h"

namespace qelgui {

struct CommandLine {
  QString file;                // configuration to open
  std::optional<IpRequest> ip; // connect by IP at start
  QString screenshotsDir;      // --screenshots
  QString error;               // French, for stderr; empty when fine
};

// `args` as QCoreApplication::arguments() gives them (program first).
CommandLine ParseCommandLine(const QStringList& args);

} // namespace qelgui
