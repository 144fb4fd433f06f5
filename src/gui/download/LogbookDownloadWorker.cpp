/*
 * Runs the logbook read on its own thread and sends progress and the outcome back through queued
 * calls. Start clears the link's cancel flag and launches Run. Run reads the device version under
 * the document mutex and reads the whole logbook, with a PostedProgress forwarding each progress
 * call through Post to the sink. It then copies the registers into the document, writes the export
 * files and posts the outcome. Cancel only raises the link's flag, and the destructor cancels and
 * joins, so the thread never outlives the worker.
 */
#include "download/LogbookDownloadWorker.h"

#include <cstring>
#include <mutex>
#include <optional>

#include "config/Document.h"
#include "link/Liaison.h"
#include "transfer/LogbookDownload.h"
#include "transfer/LogbookFiles.h"

namespace qelgui {

namespace {

// The link's progress calls, posted to the GUI thread.
class PostedProgress : public qel::TransferProgress {
public:
  explicit PostedProgress(std::function<void(std::function<void()>)> post,
                          const LogbookDownloadWorker::Sink& sink)
      : post_(std::move(post)), sink_(sink) {}
  void SetRange(int low, int high) override {
    // low_ and high_ start at -1, so the first range is always posted and identical repeats are
    // not.
    if (low == low_ && high == high_) return; // set again before every file
    low_ = low;
    high_ = high;
    post_([f = sink_.range, low, high] { f(low, high); });
  }
  void SetPosition(int position) override {
    post_([f = sink_.position, position] { f(position); });
  }
  void ShowIndicator(bool shown) override {
    post_([f = sink_.indicator, shown] { f(shown); });
  }

private:
  std::function<void(std::function<void()>)> post_;
  // Refers to the worker's sink_; a PostedProgress only lives inside Run, which the worker
  // outlives.
  const LogbookDownloadWorker::Sink& sink_;
  int low_ = -1, high_ = -1;
};

// The whole logbook into `registers`: the count read (0 for an empty
// logbook), nothing when the read failed or was cancelled.
std::optional<uint32_t> ReadWholeLogbook(qel::CLiaison& link, std::vector<uint16_t>& registers,
                                         qel::TransferProgress& progress) {
  // A count of 0 with LastReadFailed means failure or cancel, giving nullopt. A count of 0 without
  // a failure is an empty logbook, giving 0.
  const uint32_t count = link.ReadLogRecord(registers.data(), registers.size(), &progress);
  if (count == 0 && link.LastReadFailed()) return std::nullopt;
  // Clamped to the buffer so the resize and memcpy in Run never go past it.
  return std::min<uint32_t>(count, static_cast<uint32_t>(registers.size()));
}

} // namespace

LogbookDownloadWorker::LogbookDownloadWorker(qel::CEclairagePublicDoc& doc, qel::CLiaison& link,
                                             const qel::ConfigRecord& site, std::string dailyPath,
                                             QObject* receiver, Sink sink)
    : doc_(doc), link_(link), site_(site), dailyPath_(std::move(dailyPath)), receiver_(receiver),
      sink_(std::move(sink)) {}

LogbookDownloadWorker::~LogbookDownloadWorker() {
  if (thread_.joinable()) {
    Cancel();
    thread_.join();
  }
}

void LogbookDownloadWorker::Start() {
  // Cleared before the thread starts so a cancel left over from an earlier download does not stop
  // this read.
  link_.cancelTransfer.store(0);
  thread_ = std::thread([this] { Run(); });
}

void LogbookDownloadWorker::Cancel() {
  link_.cancelTransfer.store(1);
}

void LogbookDownloadWorker::Join() {
  if (thread_.joinable()) thread_.join();
}

void LogbookDownloadWorker::Post(std::function<void()> f) {
  // Queued: runs on the receiver's (GUI) thread, dropped with it.
  if (QObject* r = receiver_.data())
    QMetaObject::invokeMethod(r, std::move(f), Qt::QueuedConnection);
}

void LogbookDownloadWorker::Run() {
  LogbookDownloadOutcome out;
  out.dailyPath = dailyPath_;
  int version = 0;
  {
    // Never in the middle of the main view's exchange.
    std::lock_guard lock(doc_.DocumentMutex());
    // The version is taken once, before the read, and goes both into the files and into the
    // outcome.
    version = link_.GetDeviceVersion();
  }
  std::vector<uint16_t> registers(qel::kLogBufferRegisters);
  PostedProgress progress([this](std::function<void()> f) { Post(std::move(f)); }, sink_);
  const std::optional<uint32_t> read = ReadWholeLogbook(link_, registers, progress);
  const uint32_t count = read.value_or(0);
  out.registersRead = count;
  out.deviceVersion = version;
  if (!read) {
    // exchange(0) both tests and clears the flag, telling a cancel from a failed read and leaving
    // the flag ready for the next download.
    out.kind = link_.cancelTransfer.exchange(0) ? LogbookDownloadOutcome::Kind::Cancelled
                                                : LogbookDownloadOutcome::Kind::ReadFailed;
  } else {
    // Shrunk to the registers actually read, so the files see nothing past the count.
    registers.resize(count);
    {
      // The viewer reads the last logbook downloaded from the document.
      std::lock_guard lock(doc_.DocumentMutex());
      // Two bytes per register: 1000 registers copy 2000 bytes. size_t{count} keeps the product
      // out of 32-bit arithmetic.
      if (count) std::memcpy(doc_.logBuffer.data(), registers.data(), size_t{count} * 2);
      doc_.logCount.store(count);
    }
    const qel::LogbookFilesResult files =
        qel::WriteLogbookFiles(site_, registers, version, dailyPath_, std::time(nullptr));
    out.eventsPath = files.eventsPath;
    out.walk = files.walk;
    out.failedPath = files.failedPath;
    out.kind = files.written ? LogbookDownloadOutcome::Kind::Done
                             : LogbookDownloadOutcome::Kind::WriteFailed;
  }
  // The outcome is captured by value, so it stays valid after Run returns and the posted call runs
  // later.
  Post([f = sink_.finished, out] { f(out); });
}

} // namespace qelgui
