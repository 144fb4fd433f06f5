// The municipality search over the shipped list of every French
// municipality: time and probes of one search, and the time from the last
// keystroke to the worker's complete list (goal: under 20 ms for any
// prefix of one letter or more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/CommunesFile.h"
#include "platform/DataFolder.h"
#include "views/CSearch.h"
#include "views/CommuneSearchWorker.h"

namespace {

// The plain copy of the shipped list, made once.
const std::string& ListPath() {
  static const std::string path = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "qelbench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    const std::string copy = dir + "/sys_data_tempoerror.err";
    const std::string source = qel::SeedFolder() + "/" + qel::kCommunesSourceName;
    if (qel::CopyCommunesFile(source, copy, nullptr) != qel::CommunesCopy::Copied) std::abort();
    return copy;
  }();
  return path;
}

const char* const kKeys[] = {"s", "b", "sa", "saint", "saint-e", "besan", "saint-etienne", "zz"};

// Prefixes of 1 to 4 letters of one name in 50: what typing looks like.
std::vector<std::string> TypedPrefixes() {
  std::vector<std::string> keys;
  qel::CSearch all(ListPath());
  for (char c = 'a'; c <= 'z'; ++c) {
    all.Search(std::string(1, c));
    for (size_t i = 0; i < all.GetSize(); i += 50)
      for (size_t len = 1; len <= 4 && len <= all[i].name.size(); ++len)
        keys.push_back(all[i].name.substr(0, len));
  }
  return keys;
}

void BM_Search(benchmark::State& state) {
  const std::string key = kKeys[state.range(0)];
  qel::CSearch search(ListPath());
  for (auto _ : state) {
    search.Search(key);
    benchmark::DoNotOptimize(search.GetSize());
  }
  state.SetLabel(key);
  state.counters["results"] = static_cast<double>(search.GetSize());
  state.counters["probes"] = search.Probes();
  state.counters["probeBytesMax"] = static_cast<double>(search.LargestProbeBytes());
}
BENCHMARK(BM_Search)->DenseRange(0, std::size(kKeys) - 1)->Unit(benchmark::kMicrosecond);

// Every typed prefix once per iteration: the mean and the worst probes.
void BM_SearchTypedPrefixes(benchmark::State& state) {
  const std::vector<std::string> keys = TypedPrefixes();
  qel::CSearch search(ListPath());
  double probes = 0;
  int most = 0;
  for (auto _ : state) {
    probes = 0;
    for (const std::string& key : keys) {
      search.Search(key);
      probes += search.Probes();
      most = std::max(most, search.Probes());
    }
  }
  state.counters["searches"] = static_cast<double>(keys.size());
  state.counters["probesMean"] = probes / static_cast<double>(keys.size());
  state.counters["probesMax"] = most;
  state.counters["perSearch"] = benchmark::Counter(static_cast<double>(keys.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_SearchTypedPrefixes)->Unit(benchmark::kMillisecond);

// The worker's side of the page: from the request of the last text to the
// end of its complete pass (list texts built and handed over).
class WaitingSink : public qel::CommuneSearchSink {
public:
  void Started(uint64_t, const std::string&) override {}
  void Found(uint64_t, std::vector<qel::CommuneResult> batch) override { count_ += batch.size(); }
  void Finished(uint64_t pass) override {
    std::lock_guard lock(mutex_);
    finished_ = pass;
    done_.notify_all();
  }
  void WaitFor(uint64_t pass) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ >= pass; });
  }
  size_t count_ = 0;

private:
  std::mutex mutex_;
  std::condition_variable done_;
  uint64_t finished_ = 0;
};

void BM_KeystrokeToCompletePass(benchmark::State& state) {
  const std::string key = kKeys[state.range(0)];
  WaitingSink sink;
  qel::CommuneSearchWorker worker(ListPath(), sink);
  worker.Start();
  uint64_t pass = 0;
  size_t results = 0;
  for (auto _ : state) {
    sink.count_ = 0;
    worker.Request(key);
    sink.WaitFor(++pass);
    results = sink.count_;
  }
  state.SetLabel(key);
  state.counters["results"] = static_cast<double>(results);
}
BENCHMARK(BM_KeystrokeToCompletePass)
    ->DenseRange(0, std::size(kKeys) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
