/*
 * Turns the program's arguments into a CommandLine: an optional IP target with optional port, an
 * optional screenshots folder and at most one configuration file. The first fault stops parsing
 * and leaves a usage or bad-address message in `error`.
 */
#include "CommandLine.h"

#include "GuiText.h"
#include "link/ConnectionDialogs.h"
#include "text/Format.h"

namespace qelgui {

namespace {

bool ParseIpOption(const QString& text, IpRequest& out) {
  QString host = text;
  out.port = 0;
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    if (!ok || port < 1 || port > 65535) return false;
    out.port = port;
    host = text.left(colon);
  }
  return qel::ParseIpAddress(host.toStdString(), out.ip);
}

} // namespace

CommandLine ParseCommandLine(const QStringList& args) {
  CommandLine c;
  // Index 0 is the program and is skipped.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if ((a == QLatin1String("--ip") || a == QLatin1String("--screenshots")) &&
        i + 1 >= args.size()) {
      c.error = Tr(qel::res::kCommandLineUsage);
      return c;
    }
    if (a == QLatin1String("--ip")) {
      IpRequest ip;
      if (!ParseIpOption(args[++i], ip)) {
        c.error = FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kCommandLineBadIp),
                                          args[i].toStdString().c_str()));
        return c;
      }
      c.ip = ip;
    } else if (a == QLatin1String("--screenshots")) {
      c.screenshotsDir = args[++i];
    } else if (a.startsWith(QLatin1String("--")) || !c.file.isEmpty()) {
      c.error = Tr(qel::res::kCommandLineUsage);
      return c;
    } else {
      c.file = a;
    }
  }
  return c;
}

} // namespace qelgui
