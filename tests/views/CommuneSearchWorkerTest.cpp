// The location page's search worker over the shipped municipality list.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "TempDir.h"
#include "app/CommunesFile.h"
#include "views/CSearch.h"
#include "views/CommuneSearchWorker.h"

using namespace qel;
using qeltest::TempDir;

namespace {

// Records every call; can hold the worker inside Started of a chosen pass.
class Sink : public CommuneSearchSink {
public:
  // Records the pass and text and wakes any waiter, then blocks the worker's thread for as long as
  // this pass is the held one; holdPass_ 0 holds nothing, since passes start at 1.
  void Started(uint64_t pass, const std::string& text) override {
    std::unique_lock lock(mutex_);
    started_.push_back(pass);
    texts_.push_back(text);
    changed_.notify_all();
    changed_.wait(lock, [&] { return pass != holdPass_; });
  }
  // Appends each batch's list texts under its pass, so several batches of one pass join up in
  // order.
  void Found(uint64_t pass, std::vector<CommuneResult> batch) override {
    std::lock_guard lock(mutex_);
    for (CommuneResult& r : batch)
      found_[pass].push_back(std::move(r.listText));
  }
  void Finished(uint64_t pass) override {
    std::lock_guard lock(mutex_);
    finished_.push_back(pass);
    changed_.notify_all();
  }

  void Hold(uint64_t pass) {
    std::lock_guard lock(mutex_);
    holdPass_ = pass;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    holdPass_ = 0;
    changed_.notify_all();
  }
  // Waits (at most 10 s) until `done` holds under the lock.
  template <typename F> bool WaitUntil(F done) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return done(*this); });
  }

  std::vector<uint64_t> started_, finished_;
  std::vector<std::string> texts_;
  std::map<uint64_t, std::vector<std::string>> found_;

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t holdPass_ = 0;
};

class WorkerTest : public ::testing::Test {
protected:
  WorkerTest() {
    EXPECT_EQ(CopyCommunesFile(std::string(QEL_SOURCE_DIR) + "/data/sys_data.er1", List(), nullptr),
              CommunesCopy::Copied);
  }
  std::string List() const { return dir.file("sys_data_tempoerror.err"); }
  // The list texts a complete pass for `text` gives.
  std::vector<std::string> Expected(const std::string& text) const {
    CSearch s(List());
    s.Search(text);
    std::vector<std::string> texts;
    for (const CLine& l : s.Results())
      texts.push_back(CommuneResult::FromLine(l).listText);
    return texts;
  }
  TempDir dir;
};

} // namespace

TEST_F(WorkerTest, TypingQuicklyGivesOneCompletePassForTheLastText) {
  Sink sink;
  CommuneSearchWorker worker(List(), sink);
  ASSERT_TRUE(worker.HasList());
  worker.Start();
  // The first pass is held once it has begun, while two more letters are typed.
  sink.Hold(1);
  worker.Request("s");
  ASSERT_TRUE(sink.WaitUntil([](Sink& s) { return !s.started_.empty(); }));
  worker.Request("sa");
  worker.Request("sai");
  // Once released, pass 1 gives no result and no Finished; "sa" never gets a pass, because "sai"
  // replaced it before the next one began.
  sink.Release();
  ASSERT_TRUE(sink.WaitUntil([](Sink& s) { return !s.finished_.empty(); }));

  EXPECT_EQ(sink.started_, (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(sink.texts_, (std::vector<std::string>{"s", "sai"}));
  EXPECT_EQ(sink.finished_, std::vector<uint64_t>{2});
  // The pass for "s" (thousands of names) stopped at its next result.
  EXPECT_TRUE(sink.found_[1].empty());
  const std::vector<std::string> expected = Expected("sai");
  EXPECT_GT(expected.size(), CommuneSearchWorker::kBatch); // several batches
  EXPECT_EQ(sink.found_[2], expected);
  // List texts from CommuneResult are upper-cased.
  EXPECT_EQ(sink.found_[2].front(), "SAI (61 - ORNE)");
  EXPECT_EQ(worker.PassesCompleted(), 1u);
}

TEST_F(WorkerTest, EmptyTextEmptiesTheList) {
  Sink sink;
  CommuneSearchWorker worker(List(), sink);
  worker.Start();
  worker.Request("besan");
  ASSERT_TRUE(sink.WaitUntil([](Sink& s) { return s.finished_.size() == 1; }));
  EXPECT_EQ(sink.found_[1], std::vector<std::string>{"BESAN\xC7ON (25 - DOUBS)"});
  // An empty text still starts and finishes a pass, with no results.
  worker.Request("");
  ASSERT_TRUE(sink.WaitUntil([](Sink& s) { return s.finished_.size() == 2; }));
  EXPECT_EQ(sink.started_.size(), 2u);
  EXPECT_TRUE(sink.found_[2].empty());
}

TEST_F(WorkerTest, ClosingStopsAPassAndTheWorkerEnds) {
  Sink sink;
  auto worker = std::make_unique<CommuneSearchWorker>(List(), sink);
  worker->Start();
  sink.Hold(1);
  worker->Request("s");
  ASSERT_TRUE(sink.WaitUntil([](Sink& s) { return !s.started_.empty(); }));
  // Closing is set while pass 1 is held, so once released it neither reports results nor finishes.
  worker->SetClosing();
  sink.Release();
  worker.reset(); // waits for the worker
  EXPECT_TRUE(sink.finished_.empty());
  EXPECT_TRUE(sink.found_[1].empty());
}

TEST_F(WorkerTest, IdleWorkerAndMissingListEndAtOnce) {
  Sink sink;
  {
    CommuneSearchWorker idle(List(), sink);
    idle.Start();
  }
  // Even without a list, a request still gets a pass that finishes empty.
  CommuneSearchWorker missing(dir.file("absent.err"), sink);
  EXPECT_FALSE(missing.HasList());
  missing.Start();
  missing.Request("paris");
  ASSERT_TRUE(sink.WaitUntil([](Sink& s) { return s.finished_.size() == 1; }));
  EXPECT_TRUE(sink.found_[1].empty());
  // Never started: nothing to wait for.
  CommuneSearchWorker never(List(), sink);
}
