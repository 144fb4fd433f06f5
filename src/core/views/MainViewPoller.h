#pragma once
// The main view's background poller: every 250 ms it repaints after an
// open, keeps the connection menu in step with the link's modem list and,
// while a cabinet is connected, reads its state marker and live values
// into the document under DocumentMutex.
//
// It never touches a widget: it reports to a MainViewSink, whose Qt
// implementation posts each report to the GUI thread.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qel {

class CEclairagePublicDoc;

// The device link as the poller sees it; the link subsystem implements it.
// Called on the poller's thread.
class MainViewLink {
public:
  virtual ~MainViewLink() = default;
  virtual bool IsOpen() = 0;
  virtual bool IsConnected() = 0;
  // The driver's modem list (Windows-1252 names) and the selected index.
  virtual std::vector<std::string> ModemNames() = 0;
  virtual int SelectedModem() = 0;
  // The cabinet's status word (register 100); nothing when unreadable.
  virtual std::optional<uint16_t> ReadStateMarker() = 0;
  // Reads the live registers into the document's live status block and
  // returns the status line derived from it (UTF-8).
  virtual std::string SampleLiveStatus(CEclairagePublicDoc& doc) = 0;
};

// The three status texts of page 1 and the configuration button's image.
struct MainStatusDisplay {
  std::array<std::string, 3> texts;
  unsigned buttonImage = 0;
};
MainStatusDisplay MainViewStatusDisplay(int32_t deviceState);

// The reports of one cycle; called on the poller's thread.
class MainViewSink {
public:
  virtual ~MainViewSink() = default;
  virtual void RepaintMainWindow() = 0;
  // Modem names (Windows-1252) for commands 5000 + index.
  virtual void RebuildConnectionMenu(const std::vector<std::string>& modems, int selected) = 0;
  virtual void ShowDeviceStatus(const MainStatusDisplay& status, const std::string& liveText) = 0;
};

inline constexpr uint16_t kDeviceReadyMarker = 0x1234;
inline constexpr int kPollPeriodMs = 250;

// Detects a change of the modem list or of the selection.
uint32_t ConnectionMenuSignature(const std::vector<std::string>& modems, int selected);

class MainViewPoller {
public:
  MainViewPoller(CEclairagePublicDoc& doc, MainViewSink& sink);
  ~MainViewPoller();
  MainViewPoller(const MainViewPoller&) = delete;
  MainViewPoller& operator=(const MainViewPoller&) = delete;

  // The link, once there is one (not owned; nullptr = no link).
  void SetLink(MainViewLink* link) { link_.store(link); }
  // The menu was recreated: rebuild it at the next cycle.
  void InvalidateConnectionMenu() { menuKnown_.store(false); }

  // Starts the thread once; later calls do nothing.
  void Start();
  // Ends the thread after its current cycle and waits for it.
  void Stop();
  bool Running() const { return thread_.joinable(); }

  // One cycle without the wait.
  void RunCycle();

private:
  void Run();

  CEclairagePublicDoc& doc_;
  MainViewSink& sink_;
  std::atomic<MainViewLink*> link_{nullptr};
  std::atomic<bool> menuKnown_{false};
  uint32_t menuSignature_ = 0;
  std::atomic<int32_t> pollState_{0}; // -1 ends the thread
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

} // namespace qel
