#pragma once
// The link against the cabinet simulator on a serial line: a pair of
// pseudo-terminals stands for the cable, the simulator serves one end
// (optionally behind its emulated modem) and the link's COM port is mapped
// to the other end in the tests' own settings file.
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Child.h"
#include "PtyBridge.h"
#include "TempDir.h"
#include "config/ConfigRecord.h"
#include "link/ConsoleLinkWindows.h"
#include "link/Liaison.h"

namespace linktest {

// Keeps the link's trace lines, to count the requests a transfer made.
class RecordingTrace : public qel::TraceSink {
public:
  void Line(const std::string& text) override;
  std::vector<std::string> Lines();
  // Lines starting with `prefix` and ending with `suffix`.
  int Count(const std::string& prefix, const std::string& suffix = "");
  void Clear();

private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The console windows of qelctl, counting the connection choices asked.
class CountingConsoleWindows : public qel::ConsoleLinkWindows {
public:
  using ConsoleLinkWindows::ConsoleLinkWindows;
  int AskConnection(qel::CLiaison& link) override;
  std::atomic<int> asked{0};
};

inline constexpr int kSerialCom = 5; // the cable's COM port
inline constexpr int kModemCom = 6;  // the modem's COM port
inline constexpr const char* kPhone = "0123456789";
// Faults cost a time-out each: short ones, still far above a pseudo-
// terminal's round trip on a loaded machine.
inline constexpr int kFaultTimeoutMs = 800;

struct RigOptions {
  std::vector<std::string> simArgs;
  int choice = qel::kChoiceConnect; // the first-cabinet choice on serial lines
  int lastSlave = 247;              // the search is stopped past this slave
  int pendingSlave = -1;            // a cabinet chosen before the start
  int answerTimeoutMs = 1000;       // driverParam1 of the lines
  bool modem = false;               // the simulator behind its modem
};

class SerialSimRig {
public:
  explicit SerialSimRig(const RigOptions& options);
  ~SerialSimRig();
  SerialSimRig(const SerialSimRig&) = delete;
  SerialSimRig& operator=(const SerialSimRig&) = delete;

  // The simulator is ready; the link has not been started yet.
  bool ok() const { return ok_; }
  // Starts the poll thread, which connects on the serial line at once.
  void Start();
  // The simulator ready, Start, then until the link communicates (a cabinet
  // chosen before the start): the failure says which step failed.
  ::testing::AssertionResult StartConnected();
  qel::CLiaison& link() { return *link_; }
  qel::ConfigRecord& record() { return *record_; }
  CountingConsoleWindows& windows() { return windows_; }
  RecordingTrace& trace() { return *trace_; }
  simtest::Child& sim() { return sim_; }
  const qeltest::TempDir& dir() const { return dir_; }

  // Waits until a search has ended (searchDone, no slave probed).
  bool WaitSearchEnd(int timeoutMs = 60000);
  // Waits until the link communicates.
  bool WaitCommOK(int timeoutMs = 60000);
  // The status word of the live block (4660 when the cabinet is ready);
  // -1 when the link does not communicate.
  int LiveStatusWord();
  // Slaves of the device list, in order.
  std::vector<int> FoundSlaves();

private:
  bool ok_ = false;
  simtest::PtyBridge bridge_;
  simtest::Child sim_;
  qeltest::TempDir dir_;
  std::unique_ptr<qel::ConfigRecord> record_;
  CountingConsoleWindows windows_;
  std::shared_ptr<RecordingTrace> trace_;
  std::unique_ptr<qel::CLiaison> link_;
};

} // namespace linktest
