#pragma once
// The location page's search worker: runs the municipality search in the
// background while the user types, so that typing never waits for the
// file. The page hands it each new text; the worker runs at most one
// complete pass for the last text: a pass still adding results stops at
// the next result once a newer text has been asked for.
//
// The worker never touches the page: it hands what it finds to a sink,
// which posts it to the user-interface thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "views/CommuneResult.h"

namespace qel {

class CSearch;

// Called on the worker's thread, in this order for each pass: Started
// (with the text searched), Found any number of times (the results in file
// order, in batches), then Finished only when the pass added every result.
class CommuneSearchSink {
public:
  virtual ~CommuneSearchSink() = default;
  virtual void Started(uint64_t pass, const std::string& text) = 0;
  virtual void Found(uint64_t pass, std::vector<CommuneResult> batch) = 0;
  virtual void Finished(uint64_t pass) = 0;
};

class CommuneSearchWorker {
public:
  // Request word values.
  static constexpr int32_t kIdle = 0;
  static constexpr int32_t kSearch = 1;
  static constexpr int32_t kEnd = -1;
  // Results handed to the sink at once.
  static constexpr size_t kBatch = 256;

  // Opens the search on `path` (the plain municipality list).
  CommuneSearchWorker(const std::string& path, CommuneSearchSink& sink);
  // Asks the worker to end and waits for it, however long its pass takes.
  ~CommuneSearchWorker();
  CommuneSearchWorker(const CommuneSearchWorker&) = delete;
  CommuneSearchWorker& operator=(const CommuneSearchWorker&) = delete;

  // Whether the municipality list could be opened.
  bool HasList() const;
  // Starts the thread (once; later calls do nothing).
  void Start();
  // A new search text (Windows-1252): stored, then the request is set.
  void Request(const std::string& text);
  // The page's window is going: the worker stops adding and ends.
  void SetClosing();

  // Passes begun and passes that added all their results.
  uint64_t PassesStarted() const { return started_; }
  uint64_t PassesCompleted() const { return completed_; }

private:
  void Run();

  std::unique_ptr<CSearch> search_;
  CommuneSearchSink& sink_;
  std::atomic<int32_t> request_{kIdle};
  std::atomic<bool> closing_{false};
  std::mutex mutex_; // the text, and the wake-up of an idle worker
  std::condition_variable wake_;
  std::string text_;
  std::thread thread_;
  std::atomic<uint64_t> started_{0}, completed_{0};
};

} // namespace qel
