#pragma once
// The configuration document: the lifecycle of the one record (new, open,
// save, modified flag) and the live state shared by the worker threads.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "config/ConfigRecord.h"
#include "config/ExportedClasses.h"

namespace qel {

class CEclairagePublicDoc;

// Implemented by the views; called on the thread that changed the document.
class DocumentObserver {
public:
  virtual ~DocumentObserver() = default;
  virtual void OnUpdate(CEclairagePublicDoc& doc) = 0;
  virtual void OnInitialUpdate(CEclairagePublicDoc& doc) { OnUpdate(doc); }
};

inline constexpr size_t kLogBufferSize = 655360; // 640 KiB of logbook registers
inline constexpr size_t kLiveStatusWords = 210;  // 840 bytes

// Set after each successful open; the main view's polling worker consumes it.
std::atomic<bool>& JustOpenedFlag();

class CEclairagePublicDoc {
public:
  explicit CEclairagePublicDoc(ConfigRecord& record = AppConfigRecord());
  CEclairagePublicDoc(const CEclairagePublicDoc&) = delete;
  CEclairagePublicDoc& operator=(const CEclairagePublicDoc&) = delete;

  ConfigRecord& Record() { return record_; }
  const ConfigRecord& Record() const { return record_; }

  // New configuration: defaults, phase flags 1,1,1,0, live block zeroed.
  bool OnNewDocument();
  // Reads the pair; on failure shows why (information icon), keeps the
  // record and returns false.
  bool OnOpenDocument(const std::string& qelPath);
  // Writes the pair; on failure returns false without a message (the caller
  // shows LastError()) and keeps the previous files.
  bool OnSaveDocument(const std::string& qelPath);
  const std::string& LastError() const { return lastError_; }

  bool IsModified() const { return modified_.load(); }
  void SetModifiedFlag(bool modified = true) { modified_.store(modified); }
  void SetTitle(const std::string& title) { title_ = title; }
  const std::string& Title() const { return title_; }
  const std::string& PathName() const { return pathName_; }

  void AddObserver(DocumentObserver* o);
  void RemoveObserver(DocumentObserver* o);
  void UpdateAllViews();

  // Serialises the main view's worker and the logbook download around their
  // exchanges with the cabinet.
  std::mutex& DocumentMutex() { return mutex_; }

  // Live state written by worker threads, read by the pages.
  std::atomic<bool> needsRepaint{true};
  std::atomic<int32_t> deviceState{0};
  std::array<std::atomic<uint16_t>, 4> phaseFlags{};
  std::array<std::atomic<uint16_t>, 3> levelFlags{};
  std::atomic<uint8_t> linkOpen{0};
  // PC time zone's offset from UT without daylight saving, in seconds.
  int32_t standardOffset = 0;
  // Logbook registers as downloaded (host-order 16-bit words), and how many
  // registers were read.
  std::vector<uint8_t> logBuffer;
  std::atomic<uint32_t> logCount{0};
  // Live status block decoded by the live pages; guarded by DocumentMutex.
  std::array<uint32_t, kLiveStatusWords> liveStatus{};
  std::string text; // the message text: use MessageText/SetMessageText

  // The cabinet's clock and the live status line as the main view's worker
  // last read them (UTF-8); the live pages show them on their timers.
  // Empty until a cabinet answered.
  std::string ClockText() const;
  void SetClockText(const std::string& clock);
  std::string MessageText() const;
  void SetMessageText(const std::string& message);

  CConfQEL confQel;
  CModbus modbus;

private:
  ConfigRecord& record_;
  std::atomic<bool> modified_{false};
  std::string title_;
  std::string pathName_;
  std::string lastError_;
  std::vector<DocumentObserver*> observers_;
  std::mutex mutex_;
  mutable std::mutex textMutex_; // clock and message texts
  std::string clockText_;
};

} // namespace qel
