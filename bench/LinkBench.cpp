// The link's transfers against the cabinet simulator over TCP loopback:
// the configuration read and send (as a ratio to the floor of their 21
// answer pauses of 100 ms), a full logbook of 327,680 registers (time and
// requests per second), and the poll thread's live refresh period.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "config/Defaults.h"
#include "link/Liaison.h"
#include "platform/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFloorSeconds = 21 * 0.1; // 21 answers, each followed by 100 ms
constexpr uint32_t kFullLogbook = 327680;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Times of the live status block's refreshes, from the link's trace.
class RefreshTimes : public qel::TraceSink {
public:
  void Line(const std::string& text) override {
    if (text != "GetModbusResponse (100, 26) : OK") return;
    std::lock_guard g(mutex_);
    times_.push_back(Clock::now());
  }
  size_t Count() {
    std::lock_guard g(mutex_);
    return times_.size();
  }
  std::vector<Clock::time_point> Times() {
    std::lock_guard g(mutex_);
    return times_;
  }

private:
  std::mutex mutex_;
  std::vector<Clock::time_point> times_;
};

// One simulator with a full logbook and a link talking to it, for the whole
// run; both stopped at exit.
class Bench {
public:
  Bench() {
    // Never the user's settings; a direct line that cannot open, so that the
    // poll thread's first turn does not search a real serial port.
    static std::string settings = "/tmp/qel-link-bench-" + std::to_string(getpid()) + ".conf";
    setenv("QEL_SETTINGS_FILE", settings.c_str(), 1);
    qel::AppSettings().Set("Ligne/COM1", "/nonexistent/qel-bench");
    if (!StartSimulator()) return;
    qel::LinkOptions options;
    options.persist = false;
    const int port = port_;
    options.makeDriver = [port]() -> std::unique_ptr<qel::LinkDriver> {
      qel::driver::DriverSettings s;
      s.tcpPort = port;
      return std::make_unique<qel::DriverLink>(s);
    };
    std::memset(&record_, 0, sizeof record_);
    link_ = std::make_unique<qel::CLiaison>(record_, options);
    link_->Create();
    link_->SetPendingSlave(1);
    link_->Start();
    link_->SetTraceSink(refresh_);
    qel::ConnParams p = link_->GetConnParams();
    p.ip[0] = 127, p.ip[1] = 0, p.ip[2] = 0, p.ip[3] = 1;
    link_->SetConnParams(p);
    link_->RequestConnection(qel::kKindIP);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!link_->IsCommOK() && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Bench() {
    if (link_) {
      link_->Stop();
      link_->Destroy();
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ok() const { return link_ && link_->IsCommOK(); }
  int port() const { return port_; }
  qel::CLiaison& link() { return *link_; }
  qel::ConfigRecord& record() { return record_; }
  RefreshTimes& refresh() { return *refresh_; }

private:
  bool StartSimulator() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      execl(QEL_SIM_BINARY, QEL_SIM_BINARY, "--tcp", "127.0.0.1:0", "--logbook-registers", "327680",
            nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string out;
    // "READY tcp 127.0.0.1:PORT"
    while (out.find('\n') == std::string::npos) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 20000) <= 0) break;
      char buf[256];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    const size_t colon = out.rfind(':');
    if (out.rfind("READY tcp", 0) != 0 || colon == std::string::npos) return false;
    port_ = std::atoi(out.c_str() + colon + 1);
    return port_ > 0;
  }

  pid_t pid_ = -1;
  int port_ = 0;
  qel::ConfigRecord record_;
  std::unique_ptr<qel::CLiaison> link_;
  std::shared_ptr<RefreshTimes> refresh_ = std::make_shared<RefreshTimes>();
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

// Times `run` per iteration; the mean as a ratio to the 2.1 s floor.
template <typename Run> void TimedAgainstFloor(benchmark::State& state, Run run) {
  Bench& b = TheBench();
  if (!b.ok()) {
    state.SkipWithError("simulator or link not ready");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!run(b)) {
      state.SkipWithError("transfer failed");
      return;
    }
    const double s = Seconds(Clock::now() - t0);
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["x_plancher_2.1s"] =
      total / static_cast<double>(state.iterations()) / kFloorSeconds;
}

void BM_ReadConfiguration(benchmark::State& state) {
  TimedAgainstFloor(state, [](Bench& b) { return b.link().ReadConfiguration(); });
}

void BM_SendConfiguration(benchmark::State& state) {
  TimedAgainstFloor(state, [](Bench& b) {
    qel::ResetToDefaults(b.record());
    b.record().latDeg = 45;
    return b.link().WriteConfiguration();
  });
}

void BM_FullLogbook(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.ok()) {
    state.SkipWithError("simulator or link not ready");
    return;
  }
  std::vector<uint16_t> registers(kFullLogbook);
  // The length register pair, then 2730 files of 120 registers and one of 80.
  const double requests = 1 + (kFullLogbook + 119) / 120;
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (b.link().ReadLogRecord(registers.data(), registers.size(), nullptr) != kFullLogbook) {
      state.SkipWithError("logbook read failed");
      return;
    }
    const double s = Seconds(Clock::now() - t0);
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["requetes/s"] = requests * static_cast<double>(state.iterations()) / total;
}

void BM_LiveRefreshPeriod(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.ok()) {
    state.SkipWithError("simulator or link not ready");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    // The time between two successive refreshes of the idle poll thread.
    const size_t seen = b.refresh().Count();
    while (b.refresh().Count() < seen + 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto times = b.refresh().Times();
    const double s = Seconds(times[seen + 1] - times[seen]);
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["periode_s"] = total / static_cast<double>(state.iterations());
}

// The application's quit: Stop (and the request object's end) on a link
// of its own, once `ready` says the link is busy.
template <typename Ready> void TimedStop(benchmark::State& state, int pendingSlave, Ready ready) {
  Bench& b = TheBench();
  if (!b.ok()) {
    state.SkipWithError("simulator or link not ready");
    return;
  }
  for (auto _ : state) {
    qel::LinkOptions options;
    options.persist = false;
    const int port = b.port();
    options.makeDriver = [port]() -> std::unique_ptr<qel::LinkDriver> {
      qel::driver::DriverSettings s;
      s.tcpPort = port;
      return std::make_unique<qel::DriverLink>(s);
    };
    qel::ConfigRecord record{};
    qel::CLiaison link(record, options);
    link.Create();
    if (pendingSlave > 0) link.SetPendingSlave(pendingSlave);
    link.Start();
    qel::ConnParams p = link.GetConnParams();
    p.ip[0] = 127, p.ip[1] = 0, p.ip[2] = 0, p.ip[3] = 1;
    link.SetConnParams(p);
    link.RequestConnection(qel::kKindIP);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!ready(link) && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!ready(link)) {
      state.SkipWithError("the link did not get busy");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the probe is out
    const auto t0 = Clock::now();
    link.Stop();
    link.Destroy();
    state.SetIterationTime(Seconds(Clock::now() - t0));
  }
}

// A probe in flight to a slave that never answers (the simulator keeps
// quiet for the slaves it does not hold: the probe would last the 2 s
// answer time-out).
void BM_StopWithProbeInFlight(benchmark::State& state) {
  TimedStop(state, 0, [](qel::CLiaison& link) { return link.probeSlave.load() >= 2; });
}

// A link polling its cabinet (within a poll cycle or its idle wait).
void BM_StopWhilePolling(benchmark::State& state) {
  TimedStop(state, 1, [](qel::CLiaison& link) { return link.IsCommOK(); });
}

} // namespace

BENCHMARK(BM_StopWithProbeInFlight)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopWhilePolling)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadConfiguration)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendConfiguration)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLogbook)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveRefreshPeriod)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
