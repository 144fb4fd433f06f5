#pragma once
// The search windows for a terminal (qelctl): the connection choice is
// answered without asking (by default: go on searching, so that the whole
// line is listed), the device list is a flag, and the progress can be
// printed on stderr.
#include <atomic>
#include <cstdio>

#include "link/LinkWindows.h"

namespace qel {

class ConsoleLinkWindows : public LinkWindows {
public:
  explicit ConsoleLinkWindows(int choice = kChoiceShowList) : choice_(choice) {}
  // Progress lines "(n...)" on stderr while searching.
  void SetVerbose(bool verbose) { verbose_.store(verbose); }
  // Ends the search once it has probed past `slave` (the stop button).
  void SetLastSlave(int slave) { lastSlave_.store(slave); }

  int AskConnection(CLiaison& link) override;
  void ShowDeviceList(CLiaison&) override { shown_.store(true); }
  void CloseDeviceList() override { shown_.store(false); }
  bool IsDeviceListShown() const override { return shown_.load(); }
  void DeviceListChanged() override;
  void SetLink(CLiaison* link) { link_.store(link); }

private:
  int choice_;
  std::atomic<bool> shown_{false};
  std::atomic<bool> verbose_{false};
  std::atomic<int> lastSlave_{247};
  std::atomic<CLiaison*> link_{nullptr};
  int lastShown_ = -1;
};

} // namespace qel
