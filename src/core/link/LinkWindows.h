#pragma once
// The two windows of the device search, as the link sees them. The GUI
// implements them on its own thread (the calls come from the link's poll
// thread and must be marshalled); qelctl uses ConsoleLinkWindows.
namespace qel {

class CLiaison;

// Answers of the connection choice (CDlgChoixConnexion).
inline constexpr int kChoiceConnect = 1;  // work with the cabinet just found
inline constexpr int kChoiceShowList = 2; // show the list, go on searching
inline constexpr int kChoiceStop = 3;     // stop the search

class LinkWindows {
public:
  virtual ~LinkWindows() = default;
  // Shows the modal connection choice for the first cabinet found on a
  // serial line and waits for its answer (1, 2 or 3). The "connect" button
  // waits 500 ms before it answers 1.
  virtual int AskConnection(CLiaison& link) = 0;
  // Ends an open connection choice with 3 (the link is stopping).
  virtual void EndConnectionChoice() {}
  // The device list (CDlgListeEquipements): created if needed, selection
  // cleared, shown. Its rules are DeviceListModel's.
  virtual void ShowDeviceList(CLiaison& link) = 0;
  virtual void CloseDeviceList() = 0;
  virtual bool IsDeviceListShown() const = 0;
  // The search progress or the list changed (called from the poll thread).
  virtual void DeviceListChanged() {}
  // Dispatches the calling thread's pending window events.
  virtual void PumpEvents() {}
};

// No windows: every search goes on to its end, nothing is shown.
class NoLinkWindows : public LinkWindows {
public:
  int AskConnection(CLiaison&) override { return kChoiceShowList; }
  void ShowDeviceList(CLiaison&) override {}
  void CloseDeviceList() override {}
  bool IsDeviceListShown() const override { return false; }
};

} // namespace qel
