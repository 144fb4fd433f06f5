// The link against the cabinet simulator over TCP on 127.0.0.1, with the
// product's own 100 ms answer pause.
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

#include "Child.h"
#include "LinkTestSupport.h"
#include "config/Defaults.h"
#include "config/Document.h"
#include "link/ConnectionDialogs.h"
#include "link/DeviceListModel.h"
#include "transfer/DocumentTransfer.h"

namespace {

using namespace qel;
using linktest::WaitFor;

// The simulator as a child process, stopped on every exit path (woken
// first when a test paused it).
class Simulator {
public:
  // port_ stays 0 when the simulator fails to start, which the tests' `ASSERT_GT(sim.port(), 0)`
  // catches.
  explicit Simulator(const std::vector<std::string>& args) {
    std::vector<std::string> ready; // "READY tcp HOST:PORT"
    if (simtest::StartSimulator(child_, args, 1, ready)) port_ = simtest::ReadyPort(ready[0]);
  }
  // The destructor body runs before child_ is destroyed, so a paused child is woken before its own
  // cleanup stops it.
  ~Simulator() {
    if (child_.pid() > 0) kill(child_.pid(), SIGCONT);
  }
  int port() const { return port_; }
  // SIGSTOP freezes the process: its TCP socket stays open but no answer comes until SIGCONT.
  void Pause(bool paused) {
    if (child_.pid() > 0) kill(child_.pid(), paused ? SIGSTOP : SIGCONT);
  }

private:
  simtest::Child child_;
  int port_ = 0;
};

// A link over TCP with a 300 ms answer time-out, its saved-connection and group files kept in a
// temporary folder.
struct SimLink {
  explicit SimLink(int port) {
    LinkOptions options;
    options.prevConnPath = dir.file("prevConn.dat");
    options.groupsPath = dir.file("info_grp.dat");
    options.makeDriver = [port]() -> std::unique_ptr<LinkDriver> {
      driver::DriverSettings s = driver::LoadDriverSettings();
      s.tcpPort = port;
      s.tcpAnswerTimeoutMs = 300;
      return std::make_unique<DriverLink>(s);
    };
    std::memset(&record, 0, sizeof record);
    link = std::make_unique<CLiaison>(record, options);
    link->Create();
    // The link and the recording windows point at each other before Start, so the search's
    // questions reach the recorder.
    link->SetWindows(&windows);
    windows.SetLink(link.get());
    link->Start();
    uint8_t ip[4];
    ParseIpAddress("127.0.0.1", ip);
    ConnParams p = link->GetConnParams();
    std::memcpy(p.ip, ip, 4);
    link->SetConnParams(p);
  }
  // Stop, then Destroy, the same order the other link tests use.
  ~SimLink() {
    link->Stop();
    link->Destroy();
  }
  qeltest::TempDir dir;
  ConfigRecord record;
  linktest::RecordingWindows windows;
  std::unique_ptr<CLiaison> link;
};

// Thirteen cabinets answer, but the list holds twelve and the highest address probed is 12: the
// search goes no further.
TEST(SimTcp, SearchListsUnconfiguredCabinetsAndStopsAtTwelve) {
  Simulator sim({"--tcp", "127.0.0.1:0", "--slaves", "1-13"});
  ASSERT_GT(sim.port(), 0);
  SimLink s(sim.port());
  s.link->currentKind.store(0);
  s.link->requestedKind.store(kKindIP);
  ASSERT_TRUE(
      WaitFor([&] { return s.link->searchDone.load() && s.link->probeSlave.load() == 0; }, 60000));
  DeviceListModel model(*s.link);
  model.Tick();
  ASSERT_EQ(model.Lines().size(), 12u);
  EXPECT_EQ(model.Lines()[0], "<non configure> (1)");
  EXPECT_EQ(s.windows.highestProbe.load(), 12);
}

TEST(SimTcp, ConfigurationRoundTripsAndFailuresAreReported) {
  Simulator sim({"--tcp", "127.0.0.1:0", "--slaves", "1,2", "--logbook-days", "40"});
  ASSERT_GT(sim.port(), 0);
  SimLink s(sim.port());
  // With a pending slave the link connects to 2 directly instead of waiting for a pick from the
  // list.
  s.link->SetPendingSlave(2);
  s.link->currentKind.store(0);
  s.link->requestedKind.store(kKindIP);
  ASSERT_TRUE(WaitFor([&] { return s.link->IsCommOK(); }, 60000));

  CEclairagePublicDoc doc(s.record);
  // Defaults plus a latitude and a cabinet name: without a location the send is refused.
  ResetToDefaults(s.record);
  s.record.latDeg = 45;
  s.record.SetCabinetId("Armoire essai");
  const std::vector<uint8_t> sent(s.record.Bytes(), s.record.Bytes() + kConfigRecordSize);
  ASSERT_EQ(SendConfigToDevice(doc, *s.link), kSendDone);
  std::memset(s.record.Bytes(), 0, kConfigRecordSize);
  ASSERT_TRUE(LoadConfigFromDevice(doc, *s.link));
  EXPECT_EQ(std::vector<uint8_t>(s.record.Bytes(), s.record.Bytes() + kConfigRecordSize), sent);

  // The logbook as the simulator serves it.
  const uint32_t length = s.link->ReadLogPointer().value_or(0);
  ASSERT_GT(length, 0u);
  // 327680 registers, the same full-buffer size used by the RTU logbook test.
  std::vector<uint16_t> registers(327680);
  EXPECT_EQ(s.link->ReadLogRecord(registers.data(), registers.size(), nullptr), length);
  EXPECT_NE(registers[0], 0); // a date's high word

  // A cabinet that stops answering: the write fails after its retries and
  // the poll thread drops the link.
  sim.Pause(true);
  const uint8_t byte = 7;
  EXPECT_FALSE(s.link->WriteRegisters(4000, &byte, 1));
  EXPECT_TRUE(WaitFor([&] { return !s.link->IsCommOK(); }, 60000));
  sim.Pause(false);
}

} // namespace
