#pragma once
// The main view's poller over the application's link: open and connected
// flags, the driver's modem list and the modem chosen, the state marker
// and the live values, all read from the link's copies (no exchange with
// the cabinet, so the poll thread is never parked for it).
#include <string>
#include <vector>

#include "views/MainViewPoller.h"

namespace qel {
class CLiaison;
}

namespace qelgui {

// "a,b,c" as the driver lists its modems; at most `max` names.
std::vector<std::string> SplitModemList(const std::string& list, size_t max = 12);

class LiaisonMainViewLink : public qel::MainViewLink {
public:
  explicit LiaisonMainViewLink(qel::CLiaison& link) : link_(link) {}

  bool IsOpen() override;
  bool IsConnected() override;
  std::vector<std::string> ModemNames() override;
  int SelectedModem() override;
  std::optional<uint16_t> ReadStateMarker() override;
  std::string SampleLiveStatus(qel::CEclairagePublicDoc& doc) override;

private:
  qel::CLiaison& link_;
};

} // namespace qelgui
