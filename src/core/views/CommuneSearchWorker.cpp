/*
 * Runs municipality searches on a thread of its own and hands results to the sink. Request stores
 * the text under the mutex and moves the request word from kIdle to kSearch; Run takes the text
 * and sets kIdle under the same mutex, so a request made during a pass marks it interrupted. kEnd,
 * set by the destructor, is never overwritten.
 */
#include "views/CommuneSearchWorker.h"

#include <chrono>
#include <utility>

#include "views/CSearch.h"

namespace qel {

namespace {
// An idle worker looks at the request at least this often; a request
// wakes it at once.
constexpr std::chrono::milliseconds kIdlePoll{50};
} // namespace

CommuneSearchWorker::CommuneSearchWorker(const std::string& path, CommuneSearchSink& sink)
    : search_(std::make_unique<CSearch>(path)), sink_(sink) {}

CommuneSearchWorker::~CommuneSearchWorker() {
  {
    std::lock_guard lock(mutex_);
    request_ = kEnd;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool CommuneSearchWorker::HasList() const {
  return search_->IsOpen();
}

void CommuneSearchWorker::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void CommuneSearchWorker::Request(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    text_ = text;
    int32_t expected = kIdle;
    request_.compare_exchange_strong(expected, kSearch); // an ending worker stays ending
  }
  wake_.notify_all();
}

void CommuneSearchWorker::SetClosing() {
  closing_ = true;
  wake_.notify_all();
}

void CommuneSearchWorker::Run() {
  for (;;) {
    // SetClosing notifies without the mutex; the bounded wait makes sure an idle worker still sees
    // the flag.
    if (closing_) return;
    std::string text;
    {
      std::unique_lock lock(mutex_);
      if (request_ == kEnd) return;
      if (request_ == kIdle) {
        wake_.wait_for(lock, kIdlePoll);
        continue;
      }
      // Reset before the pass, so a request arriving during it shows at the check on each result.
      request_ = kIdle;
      text = text_;
    }
    const uint64_t pass = ++started_;
    sink_.Started(pass, text);
    search_->Search(text);
    bool interrupted = false;
    std::vector<CommuneResult> batch;
    for (const CLine& line : search_->Results()) {
      // Checked between results only: the search itself always runs to its end.
      if (closing_ || request_ != kIdle) {
        interrupted = true;
        break;
      }
      batch.push_back(CommuneResult::FromLine(line));
      // exchange hands over the full batch and leaves an empty one.
      if (batch.size() == kBatch) sink_.Found(pass, std::exchange(batch, {}));
    }
    if (!batch.empty()) sink_.Found(pass, std::move(batch));
    // An interrupted pass is neither counted as complete nor reported Finished.
    if (interrupted) continue;
    ++completed_;
    sink_.Finished(pass);
  }
}

} // namespace qel
