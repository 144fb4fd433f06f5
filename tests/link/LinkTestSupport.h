#pragma once
// What the link's tests share: waiting for a condition, a user interface
// that notes its messages, search windows that note their calls, and a
// link over the scripted cabinets.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeCabinets.h"
#include "TempDir.h"
#include "config/ConfigRecord.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"

namespace linktest {

// Polls `condition` every 10 ms; false when `timeoutMs` passed first.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 30000);

struct Message {
  std::string text, caption;
};

// Notes every message box; installed for the object's lifetime.
class RecordingUi : public qel::UserInterface {
public:
  RecordingUi() { qel::SetUserInterface(this); }
  ~RecordingUi() override { qel::SetUserInterface(nullptr); }
  qel::MessageAnswer ShowMessage(const std::string& text, qel::MessageIcon,
                                 qel::MessageButtons) override;
  qel::MessageAnswer ShowCaptionedMessage(const std::string& text, const std::string& caption,
                                          qel::MessageIcon, qel::MessageButtons) override;
  std::vector<Message> Messages();

private:
  std::mutex mutex_;
  std::vector<Message> messages_;
};

// Search windows that answer the connection choice with `choice` and
// count their calls; the search is stopped past `lastSlave`.
class RecordingWindows : public qel::LinkWindows {
public:
  explicit RecordingWindows(int choice = qel::kChoiceShowList, int lastSlave = 247)
      : choice_(choice), lastSlave_(lastSlave) {}
  int AskConnection(qel::CLiaison&) override {
    asked.fetch_add(1);
    return choice_.load();
  }
  void SetChoice(int choice) { choice_.store(choice); }
  void ShowDeviceList(qel::CLiaison&) override { shown.store(true); }
  void CloseDeviceList() override { shown.store(false); }
  bool IsDeviceListShown() const override { return shown.load(); }
  void DeviceListChanged() override;
  void SetLink(qel::CLiaison* link) { link_.store(link); }
  std::atomic<int> asked{0};
  std::atomic<bool> shown{false};
  std::atomic<int> highestProbe{0};

private:
  std::atomic<int> choice_;
  int lastSlave_;
  std::atomic<qel::CLiaison*> link_{nullptr};
};

// The record image of `rec` as the cabinet's registers 2000..4451.
std::vector<uint16_t> RecordRegisters(const qel::ConfigRecord& rec);

// A started link over scripted cabinets, with its own record and files.
class FakeLink {
public:
  explicit FakeLink(int answerPauseMs = 0);
  ~FakeLink();
  qel::CLiaison& link() { return *link_; }
  FakeCabinets& line() { return *line_; }
  qel::ConfigRecord& record() { return *record_; }
  RecordingWindows& windows() { return windows_; }
  const qeltest::TempDir& dir() const { return dir_; }
  // Starts the poll thread.
  void Start();
  // Connects by IP with `slave` pending and waits until it communicates.
  bool ConnectTo(int slave);
  // A blank scripted cabinet `slave` (registers at 0), Start, ConnectTo.
  bool StartOnBlankCabinet(int slave);
  // Asks for a search by IP (or on a serial line mapped to a plain file,
  // COM9) with no slave pending; waits for the search's end.
  bool Search(int kind);

private:
  qeltest::TempDir dir_;
  std::unique_ptr<qel::ConfigRecord> record_;
  std::unique_ptr<FakeCabinets> owned_; // until Start hands it to the link
  FakeCabinets* line_ = nullptr;
  RecordingWindows windows_;
  std::unique_ptr<qel::CLiaison> link_;
};

} // namespace linktest
