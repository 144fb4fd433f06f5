/*
 * Builds the device-list window's texts from the link's device list and turns its buttons into
 * flag changes on the link. Tick reads a copy through GetDeviceList and keeps lines_ and slaves_
 * index-aligned, so SlaveOfLine maps a selected line to its slave. Every button except Disconnect
 * raises cancelSearch, so a running walk ends at its next check.
 */
#include "link/DeviceListModel.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "text/Format.h"

namespace qel {

std::string SearchProgressText(int probeSlave, int probeRetry) {
  if (probeSlave == 0) return "";
  static const char* const kDots[] = {"", ".", "..", "..."};
  // The clamp keeps the index inside kDots: slave 17 at retry 2 gives "(17..)", and retry 5 gives
  // "(17...)".
  return StrPrintf("(%d%s)", probeSlave, kDots[std::clamp(probeRetry, 0, 3)]);
}

std::string DeviceLineText(const DeviceEntry& entry, int selectedSlave) {
  const std::string name = static_cast<uint8_t>(entry.name[0]) == 255
                               ? std::string("<non configure>")
                               : FieldText(entry.name, sizeof entry.name);
  std::string line = StrPrintf("%s (%d)", name.c_str(), entry.slave);
  // A selected line reads, for example, "Pump (3) [en cours]".
  if (entry.slave == selectedSlave) line = StrPrintf("%s %s", line.c_str(), "[en cours]");
  return line;
}

void DeviceListModel::Open() {
  link_.pumpMessages.store(1);
  visible_ = true;
  // -1 never equals a count, so the first Tick rebuilds the lines even when there are no entries.
  lastCount_ = -1;
  Tick();
}

void DeviceListModel::Close() {
  link_.pumpMessages.store(0);
  visible_ = false;
}

bool DeviceListModel::Tick() {
  progress_ = SearchProgressText(link_.probeSlave.load(), link_.probeRetry.load());
  const DeviceList list = link_.GetDeviceList();
  int count = 0;
  for (const DeviceEntry& e : list.entries)
    count += e.slave != 0;
  // When the count is unchanged, nothing is rebuilt and a selection made through Select is kept.
  if (count == lastCount_) return false;
  lastCount_ = count;
  lines_.clear();
  slaves_.clear();
  const int selected = link_.selectedSlave.load();
  for (const DeviceEntry& e : list.entries) {
    if (e.slave == 0) continue;
    lines_.push_back(DeviceLineText(e, selected));
    // A copy first: push_back takes a reference, and the entries are packed.
    const int slave = e.slave;
    slaves_.push_back(slave);
  }
  // Each rebuild moves the selection back to the first line.
  selected_ = lines_.empty() ? -1 : 0;
  return true;
}

int DeviceListModel::SlaveOfLine(int index) const {
  return index >= 0 && index < static_cast<int>(slaves_.size()) ? slaves_[index] : 0;
}

void DeviceListModel::ConnectTo(int slave) {
  link_.selectedSlave.store(slave);
  // Chosen before the pause, so that a poll-thread turn meanwhile keeps
  // the choice instead of starting a new search.
  link_.slaveChosen.store(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  // SearchDevices addresses pendingSlave on its next turn once the driver is connected, then
  // resets it to -1.
  link_.pendingSlave.store(slave);
  link_.Trace(StrPrintf("Recherche Kavro : SetModbusSlave (Esclave=%d)", slave));
  link_.slaveChosen.store(1);
  link_.SetConnected(true);
  visible_ = false;
  // Ends a running walk so that the poll thread reaches the pending-slave path.
  link_.cancelSearch.store(1);
}

bool DeviceListModel::ConnectSelected() {
  const int slave = SlaveOfLine(selected_);
  if (slave == 0) return false;
  ConnectTo(slave);
  return true;
}

bool DeviceListModel::DirectConnect(const std::string& slaveText) {
  const int slave = std::atoi(slaveText.c_str());
  // atoi gives 0 for text that is not a number, so "abc" is refused just as "0" is.
  if (slave < 1 || slave > 247) {
    ShowMessage("Veuillez entrer un numero d'esclave entre 1 et 247", "Erreur connexion directe",
                MessageIcon::Warning);
    return false;
  }
  ConnectTo(slave);
  return true;
}

bool DeviceListModel::StopSearch() {
  visible_ = false;
  link_.cancelSearch.store(1);
  return true;
}

bool DeviceListModel::Disconnect() {
  link_.SetConnected(false);
  link_.slaveChosen.store(0);
  link_.lost.store(1);
  link_.cancelSearch.store(1);
  link_.selectedSlave.store(0);
  link_.searchDone.store(0);
  link_.commOK.store(0);
  // False: the window stays open after a disconnect.
  return false;
}

} // namespace qel
