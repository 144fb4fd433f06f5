#pragma once
// The link: the one path to the cabinet. It owns the driver, keeps the
// connection parameters of the three connection kinds, runs the poll
// thread that keeps the line alive and refreshes the live blocks, and
// offers the foreground exchanges (register writes, configuration and
// logbook reads) that park the poll thread for their length.
//
// Threads: the poll thread talks to the driver except while parked; a
// foreground exchange (any other thread) asks for the pause, waits for the
// poll thread to park and then holds the driver alone. The flags below are
// shared without locks, as the pages and windows read and set them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "config/ConfigRecord.h"
#include "link/ConnParams.h"
#include "link/LinkDriver.h"
#include "link/LinkWindows.h"
#include "link/RecentGroups.h"
#include "link/TraceSink.h"
#include "live/LiveSource.h"
#include "transfer/LogbookSource.h"

namespace qel {

struct LinkOptions {
  // Pause after every answer taken through GetAnswer. The cabinet needs it;
  // tests that do not look at timing may shorten it.
  int answerPauseMs = 100;
  // Keep prevConn.dat and info_grp.dat (qelctl works from its arguments
  // and leaves the application's files alone).
  bool persist = true;
  std::string prevConnPath; // default: the data folder's prevConn.dat
  std::string groupsPath;   // default: the data folder's info_grp.dat
  // The request object made by Start; default: our driver with the
  // program's settings.
  std::function<std::unique_ptr<LinkDriver>()> makeDriver;
};

inline constexpr int kRetryBudget = 4;
inline constexpr int kLogFileRegisters = 120;

class CLiaison : public LiveSource, public LogbookSource {
public:
  explicit CLiaison(ConfigRecord& record = AppConfigRecord(), LinkOptions options = {});
  ~CLiaison() override;
  CLiaison(const CLiaison&) = delete;
  CLiaison& operator=(const CLiaison&) = delete;

  // ---- lifecycle ----
  // Remembers the working directory, loads ConnParams and RecentGroups,
  // clears every flag.
  void Create();
  // Trace sink, ConnParams again, the request object, then the poll
  // thread. Returns whether the thread started.
  bool Start();
  // Saves ConnParams, ends the poll thread, hangs up the modem.
  void Stop();
  // Frees the request object.
  void Destroy();
  bool IsRunning() const { return threadRunning_.load(); }

  // Not owned; nullptr: no windows (searches run to their end).
  void SetWindows(LinkWindows* windows);
  LinkWindows& Windows() const;
  void SetTraceSink(std::shared_ptr<TraceSink> sink);
  void Trace(const std::string& line) const;

  // ---- shared state ----
  std::atomic<int> requestedKind{kKindSerial}; // kind wanted: 1 serial, 2 IP, 3 modem
  std::atomic<int> currentKind{0};             // kind the driver is set up for
  std::atomic<int> pollErrors{0};              // failed poll attempts, never reset
  std::atomic<int> probeSlave{0};              // slave probed by the search (0 outside)
  std::atomic<int> probeRetry{0};
  std::atomic<int> pumpMessages{0};  // the device list is open
  std::atomic<int> connected{0};     // a device is selected and recorded
  std::atomic<int> selectedSlave{0}; // 1..247, 0 = none; polled while non-zero
  std::atomic<int> slaveChosen{0};   // chosen by the user, to be recorded
  std::atomic<int> pauseRequest{0};
  std::atomic<int> parked{0};
  std::atomic<int> commOK{0};     // the last poll cycle succeeded
  std::atomic<int> searchDone{0}; // the last search ended normally
  std::atomic<int> lost{0};       // the last poll cycle failed completely
  std::atomic<int> modemLineOpen{0};
  std::atomic<int> cancelSearch{0};
  // Set by the user: the configuration or logbook read under way stops at
  // its next request and fails, nothing replaced.
  std::atomic<int> cancelTransfer{0};
  std::atomic<int> stopRequest{0};
  std::atomic<int> driverConnected{0};
  std::atomic<int> retryBudget{kRetryBudget};
  std::atomic<int> pendingSlave{-1}; // handed to the driver at the poll thread's next turn
  std::atomic<int> currentGroup{-1}; // recent group in use

  // ---- accessors ----
  bool IsCommOK() const override { return commOK.load() != 0; }
  int GetKind() const { return currentKind.load(); }
  void SetKind(int kind) { currentKind.store(kind); }
  void SetRequestedKind(int kind) { requestedKind.store(kind); }
  void SetSelectedSlave(int slave) { selectedSlave.store(slave); }
  int GetSelectedSlave() const { return selectedSlave.load(); }
  void SetSlaveChosen(bool chosen) { slaveChosen.store(chosen ? 1 : 0); }
  bool GetSlaveChosen() const { return slaveChosen.load() != 0; }
  void SetPause(bool pause) { pauseRequest.store(pause ? 1 : 0); }
  void SetPendingSlave(int slave) { pendingSlave.store(slave); }
  const std::string& StartDirectory() const { return startDirectory_; }

  ConnParams GetConnParams() const;
  void SetConnParams(const ConnParams& params);
  DeviceList GetDeviceList() const;
  void ClearDeviceList();
  RecentGroups& Groups() { return groups_; }

  // Records the connection (description, recent group) on the change to
  // connected; false clears commOK and exhausts the retry budget.
  void SetConnected(bool flag);

  // ---- connection (poll thread) ----
  // Dispatches on requestedKind; 1 success, 0 failure.
  int Connect();
  // Walks the slave numbers for cabinets; the count found (0: none or
  // failure), or the slave when a pending slave was applied.
  int SearchDevices();
  int AskConnection();
  void ShowDeviceList();
  // The driver's modem list into a 500-byte buffer (poll thread, after a
  // driver connection); its count.
  int GetModemList(char* buffer);
  // The list fetched at the first driver connection; its count (0 before).
  int CopyModemList(char* buffer) const;

  // ---- main frame commands ----
  // Recent connection `index`: its parameters and device list become the
  // link's, and the poll thread reconnects.
  void SelectRecentGroup(int index);
  // Back to a direct serial connection.
  void ResetToSerial();
  // A kind chosen in a dialog (IP, modem): the poll thread connects by it at
  // its next turn.
  void RequestConnection(int kind);

  // ---- live blocks ----
  bool CopyLiveBytes(size_t offset, size_t count, void* destination) const override;
  bool SetLiveBytes(size_t offset, const void* data, size_t count);
  // The staging copy's status block to wire order.
  bool PrepareStatusWrite();
  const uint8_t* StatusStaging() const { return liveStaging_; }

  // ---- register transfers (foreground) ----
  // Byte offset 2r is register r; data in wire order.
  bool WriteRegisters(uint32_t byteOffset, const uint8_t* data, uint32_t byteCount);
  bool ReadConfiguration();
  bool WriteConfiguration();
  ConfigRecord& Record() { return record_; }
  // Copies into the record and refreshes its staging copy.
  bool SetConfigBytes(size_t offset, const void* data, size_t count);
  // The staging copy of the record to wire order.
  void PrepareConfigWrite();
  const uint8_t* ConfigStaging() const { return configStaging_; }

  // ---- logbook ----
  uint32_t ReadLogPointer();
  uint32_t ReadLogRecord(uint16_t* registers, size_t capacity, TransferProgress* progress) override;
  bool LastReadFailed() const override { return logReadFailed_.load(); }
  int GetDeviceVersion() override;

  // Takes the answer to the last request, data words to wire order, then
  // pauses; the driver's code. Driver holder only.
  int GetAnswer(driver::ModbusResponseApdu& apdu, uint32_t* length = nullptr);

  // Foreground exchange: parks the poll thread and holds the driver.
  class Exchange {
  public:
    explicit Exchange(CLiaison& link);
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    LinkDriver* driver() const { return link_.driver_.get(); }

  private:
    CLiaison& link_;
    std::unique_lock<std::mutex> lock_;
  };

private:
  friend class Exchange;
  int ConnectSerial();
  int ConnectIP();
  int ConnectModem(bool close);
  // Device search on a serial or modem line, with its trace lines; the
  // number of cabinets found.
  int SearchSerialLine();
  void HangUpModem();
  bool TestSerialPort(int com);
  void FetchModemListOnce();
  void ApplyPendingSlave();
  // SetModbusSlave, remembered (driver holder only).
  void AddressSlave(int slave);
  void PollThread();
  void IdleWait(bool wasConnected);
  void ParkIfRequested();
  void PollCycle();
  bool ReadStatusBlock();
  bool ReadMeasureBlock();
  bool ReadThirdBlock();
  bool RequestBlock(uint16_t start, uint16_t count);
  bool AnswerBlock(uint16_t start, uint16_t count, uint8_t* wire);
  void RecordConnection();
  std::string PrevConnPath() const;
  std::string GroupsPath() const;

  ConfigRecord& record_;
  LinkOptions options_;
  std::string startDirectory_;

  std::unique_ptr<LinkDriver> driver_;
  int driverSlave_ = 0;                      // slave the driver addresses
  std::mutex driverMutex_;                   // whoever talks to the driver
  std::unique_lock<std::mutex>* pollLock_{}; // the poll thread's hold on it
  std::mutex pollMutex_;                     // held around each poll cycle
  std::thread thread_;
  std::atomic<std::thread::id> pollThreadId_{};
  std::atomic<bool> threadRunning_{false};
  std::atomic<bool> threadReady_{false};
  std::atomic<bool> logReadFailed_{false};

  mutable std::mutex traceMutex_;
  std::shared_ptr<TraceSink> trace_;
  std::atomic<LinkWindows*> windows_{nullptr};

  mutable std::mutex paramsMutex_; // ConnParams, DeviceList
  ConnParams params_{};
  DeviceList devices_{};
  RecentGroups groups_;
  std::mutex groupsMutex_;

  mutable std::mutex modemListMutex_;
  char modemList_[500]{};
  int modemListCount_ = -1; // -1: not fetched yet
  int lastTestedCom_ = -1;

  mutable std::mutex liveMutex_;
  uint8_t live_[kLiveBlocksSize]{};
  uint8_t liveStaging_[kLiveBlocksSize]{};
  uint8_t configStaging_[kConfigRecordSize]{};
};

// The process-wide link of the application (constructed on first use over
// AppConfigRecord(); Create/Start are the caller's).
CLiaison& AppLink();

} // namespace qel
