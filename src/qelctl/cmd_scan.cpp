// qelctl scan: the cabinets of a line, as the device-list window shows them.
#include <cstdio>

#include "LinkSession.h"
#include "link/DeviceListModel.h"
#include "text/Cp1252.h"

namespace {

int RunScan(const qelctl::Args& args) {
  qelctl::LinkSession session;
  // Open is given false here, where the other commands use its default.
  if (!session.Open(args, false)) return 1;
  qel::DeviceListModel model(session.link());
  // A single Tick is run before Lines is read, and both the printing and the empty check use its
  // result.
  model.Tick();
  for (const std::string& line : model.Lines())
    std::printf("%s\n", qel::Cp1252ToUtf8(line).c_str());
  // An empty list prints nothing and then fails.
  if (model.Lines().empty()) return qelctl::Fail("aucune armoire trouvée sur la ligne.");
  return 0;
}

const qelctl::CommandRegistration kScan{
    {"scan", "scan (--tcp HÔTE[:PORT] | --serial COMn|PÉRIPHÉRIQUE | --modem NUMÉRO) [--last N]",
     "cherche les armoires d'une ligne et les liste", RunScan}};

} // namespace
