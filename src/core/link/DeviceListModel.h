#pragma once
// The rules of the device-list window (CDlgListeEquipements), without the
// window: what its timer shows and what its four buttons do. The GUI owns
// one while the window is open and calls Tick every 100 ms.
#include <string>
#include <vector>

#include "link/ConnParams.h"

namespace qel {

class CLiaison;

// "(%d%s)": the slave being probed and one dot per retry (at most three);
// empty outside a search.
std::string SearchProgressText(int probeSlave, int probeRetry);
// "%s (%d)" with the name ("<non configure>" for a name starting with byte
// 255) and the slave; "%s %s" with "[en cours]" for the selected slave.
// Windows-1252 bytes, as the cabinet sends them.
std::string DeviceLineText(const DeviceEntry& entry, int selectedSlave);

class DeviceListModel {
public:
  explicit DeviceListModel(CLiaison& link) : link_(link) {}

  // The window opens: the poll thread dispatches window events meanwhile.
  void Open();
  // The window is destroyed.
  void Close();
  bool Visible() const { return visible_; }

  // One timer tick: refreshes the progress text; rebuilds the lines (and
  // selects the first) when the number of cabinets changed. True when the
  // lines were rebuilt.
  bool Tick();
  const std::string& Progress() const { return progress_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  int Selected() const { return selected_; }
  void Select(int index) { selected_ = index; }
  // Slave of line `index`, 0 when there is none.
  int SlaveOfLine(int index) const;

  // Buttons. Each returns true when the window is to close.
  bool ConnectSelected();
  // The slave-number field; outside 1..247 a warning and the window stays.
  bool DirectConnect(const std::string& slaveText);
  bool StopSearch();
  bool Disconnect();

  // Connects to `slave` (1..247) as the connect button does.
  void ConnectTo(int slave);

private:
  CLiaison& link_;
  bool visible_ = false;
  std::string progress_;
  std::vector<std::string> lines_;
  std::vector<int> slaves_;
  int selected_ = -1;
  int lastCount_ = -1;
};

} // namespace qel
