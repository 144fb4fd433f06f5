// Stopping the link whatever it is doing: a stop ends the driver's wait in
// flight instead of waiting for its time-out, and a stop right after a
// foreground exchange starts no further request.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "Child.h"
#include "LinkTestSupport.h"
#include "SimLinkRig.h"
#include "config/Defaults.h"
#include "link/ConnectionDialogs.h"

namespace {

using namespace qel;
using linktest::WaitFor;

// A link over TCP to the simulator whose answer time-out is ten minutes:
// only an interrupted wait lets a stop end within the tests' bounds.
struct PatientLink {
  explicit PatientLink(int port) {
    LinkOptions options;
    options.persist = false;
    options.makeDriver = [port]() -> std::unique_ptr<LinkDriver> {
      driver::DriverSettings s = driver::LoadDriverSettings();
      s.tcpPort = port;
      s.tcpAnswerTimeoutMs = 600000;
      return std::make_unique<DriverLink>(s);
    };
    link = std::make_unique<CLiaison>(record, options);
    link->Create();
    link->Start();
    link->SetTraceSink(trace);
    ConnParams p = link->GetConnParams();
    ParseIpAddress("127.0.0.1", p.ip);
    link->SetConnParams(p);
  }
  // Stop on another thread; whether it ended within `ms`.
  bool StopWithin(int ms) {
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
      link->Stop();
      stopped.store(true);
    });
    const bool ended = WaitFor([&] { return stopped.load(); }, ms);
    stopper.join(); // a stop that hangs hangs the test: ctest's time-out reports it
    return ended;
  }
  ConfigRecord record{};
  std::shared_ptr<linktest::RecordingTrace> trace = std::make_shared<linktest::RecordingTrace>();
  std::unique_ptr<CLiaison> link;
};

TEST(SimStop, AStopEndsTheProbeInFlight) {
  simtest::Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(simtest::StartSimulator(sim, {"--tcp", "127.0.0.1:0", "--slaves", "1"}, 1, ready));
  PatientLink s(simtest::ReadyPort(ready[0]));
  s.link->RequestConnection(kKindIP);
  // Slave 2 does not exist: its probe waits for the ten-minute time-out.
  ASSERT_TRUE(WaitFor([&] { return s.link->probeSlave.load() >= 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(s.StopWithin(30000));
  EXPECT_FALSE(s.link->IsRunning());
  s.link->Destroy();
}

TEST(SimStop, NoRequestAfterTheStopThatFollowsAnExchange) {
  simtest::Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(simtest::StartSimulator(sim, {"--tcp", "127.0.0.1:0", "--slaves", "1"}, 1, ready));
  PatientLink s(simtest::ReadyPort(ready[0]));
  s.link->SetPendingSlave(1);
  s.link->RequestConnection(kKindIP);
  ASSERT_TRUE(WaitFor([&] { return s.link->IsCommOK(); }));
  ASSERT_TRUE(s.link->ReadConfiguration());
  // The poll thread, released, may have asked for the status block: the
  // stop cuts its pause and no other block is asked for.
  ASSERT_TRUE(s.StopWithin(30000));
  const std::vector<std::string> lines = s.trace->Lines();
  size_t last = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "GetModbusResponse (4400, 52) : OK") last = i;
  ASSERT_GT(last, 0u);
  int requests = 0;
  for (size_t i = last; i < lines.size(); ++i)
    if (lines[i].rfind("ReadHoldingRegisters_Req", 0) == 0) ++requests;
  EXPECT_LE(requests, 1);
  s.link->Destroy();
}

} // namespace
