#pragma once
// The logbook download's worker thread: reads the cabinet's logbook while
// the page stays usable, then writes the two export files. It never touches
// a widget nor shows a message: its progress and its result are posted to
// the GUI thread (queued calls on `receiver`), which shows them.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "config/ConfigRecord.h"
#include "transfer/LogbookDecode.h"

namespace qel {
class CEclairagePublicDoc;
class CLiaison;
} // namespace qel

namespace qelgui {

struct LogbookDownloadOutcome {
  enum class Kind { Done, ReadFailed, Cancelled, WriteFailed };
  Kind kind = Kind::ReadFailed;
  uint32_t registersRead = 0;
  int deviceVersion = 0;
  std::string dailyPath;
  std::string eventsPath;
  std::string failedPath; // WriteFailed: the file that could not be written
  qel::LogbookWalk walk;
};

class LogbookDownloadWorker {
public:
  // Called on the GUI thread (queued): progress of the read, then the end.
  struct Sink {
    std::function<void(int low, int high)> range;
    std::function<void(int position)> position;
    std::function<void(bool shown)> indicator;
    std::function<void(const LogbookDownloadOutcome&)> finished;
  };

  // `site` is the record as it was when the download started (the headers
  // show it even if the configuration is edited meanwhile).
  LogbookDownloadWorker(qel::CEclairagePublicDoc& doc, qel::CLiaison& link,
                        const qel::ConfigRecord& site, std::string dailyPath, QObject* receiver,
                        Sink sink);
  // Cancels and waits for the thread.
  ~LogbookDownloadWorker();
  LogbookDownloadWorker(const LogbookDownloadWorker&) = delete;
  LogbookDownloadWorker& operator=(const LogbookDownloadWorker&) = delete;

  void Start();
  // The read stops at its next request; nothing is written.
  void Cancel();
  // Waits for the thread (after its result was posted).
  void Join();

private:
  void Run();
  void Post(std::function<void()> f);

  qel::CEclairagePublicDoc& doc_;
  qel::CLiaison& link_;
  qel::ConfigRecord site_;
  std::string dailyPath_;
  QPointer<QObject> receiver_;
  Sink sink_;
  std::thread thread_;
};

} // namespace qelgui
