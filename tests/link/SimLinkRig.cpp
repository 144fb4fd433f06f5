/*
 * Runs the link against the cabinet simulator over a pseudo-terminal pair. The constructor starts
 * the simulator on one end and maps the link's COM ports in the app settings to the other end, or
 * to a plain file when the modem is used. It then saves connection parameters to a file that the
 * link reads, and creates the link with a driver factory. If the bridge or the simulator fails,
 * ok_ stays false and no link is built. RecordingTrace and CountingConsoleWindows record what the
 * link does, under a mutex or in an atomic, so tests can read them while the link runs.
 */
#include "SimLinkRig.h"

#include <cstring>

#include "LinkTestSupport.h"
#include "platform/Settings.h"

namespace linktest {

void RecordingTrace::Line(const std::string& text) {
  std::lock_guard g(mutex_);
  lines_.push_back(text);
}

std::vector<std::string> RecordingTrace::Lines() {
  std::lock_guard g(mutex_);
  return lines_;
}

// A line counts when it begins with `prefix` and ends with `suffix`; an empty suffix matches every
// line with the prefix. With prefix "RD" and suffix "ok", "RD 3 ok" counts 1.
int RecordingTrace::Count(const std::string& prefix, const std::string& suffix) {
  std::lock_guard g(mutex_);
  int n = 0;
  for (const auto& line : lines_) {
    n += line.rfind(prefix, 0) == 0 && line.size() >= suffix.size() &&
         line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
  }
  return n;
}

void RecordingTrace::Clear() {
  std::lock_guard g(mutex_);
  lines_.clear();
}

int CountingConsoleWindows::AskConnection(qel::CLiaison& link) {
  asked.fetch_add(1);
  return ConsoleLinkWindows::AskConnection(link);
}

SerialSimRig::SerialSimRig(const RigOptions& options)
    : record_(std::make_unique<qel::ConfigRecord>()), windows_(options.choice),
      trace_(std::make_shared<RecordingTrace>()) {
  // Each early return leaves ok_ false and link_ null.
  if (!bridge_.ok()) return;
  std::vector<std::string> args{"--rtu", bridge_.endA()};
  if (options.modem) args.insert(args.end(), {"--modem", "--modem-guard", "200"});
  args.insert(args.end(), options.simArgs.begin(), options.simArgs.end());
  std::vector<std::string> ready;
  if (!simtest::StartSimulator(sim_, args, 1, ready)) return;

  // The COM ports of this test: the cable's end, or behind the modem, with
  // the direct line on a plain file (it opens, but is no serial port).
  qeltest::WriteBytes(dir_.file("ttyFichier"), "");
  // With the modem, the direct COM points at a plain file and the modem's COM at the cable's end;
  // without it, both COM ports point at the cable's end.
  qel::Settings& settings = qel::AppSettings();
  settings.Set(qel::StrPrintf("Ligne/COM%d", kSerialCom),
               options.modem ? dir_.file("ttyFichier") : bridge_.endB());
  settings.Set(qel::StrPrintf("Ligne/COM%d", kModemCom), bridge_.endB());

  qel::ConnParams p;
  qel::SetDefaultConnParams(p);
  p.serial = qel::SerialBlock{
      1, 1, kSerialCom, 19200, 'E', 8, 1, static_cast<uint32_t>(options.answerTimeoutMs), 0};
  p.modem.com = kModemCom;
  p.modem.driverParam1 = static_cast<uint32_t>(options.answerTimeoutMs);
  p.modem.flowControl = 1;
  qel::SetFieldText(p.modem.phone, sizeof p.modem.phone, kPhone);
  qel::SetFieldText(p.modem.modemName, sizeof p.modem.modemName, "Modem Hayes standard");
  qel::SaveConnParams(dir_.file("prevConn.dat"), p);

  // The record the link fills starts all zero.
  std::memset(record_.get(), 0, sizeof(qel::ConfigRecord));
  qel::LinkOptions link;
  link.prevConnPath = dir_.file("prevConn.dat");
  link.groupsPath = dir_.file("info_grp.dat");
  link.makeDriver = []() -> std::unique_ptr<qel::LinkDriver> {
    qel::driver::DriverSettings s = qel::driver::LoadDriverSettings();
    s.modemListPath = std::string(QEL_SOURCE_DIR) + "/data/modems.ini";
    s.modemGuardMs = 600; // the simulator's modem uses 200 ms: a wide margin
    s.dialTimeoutMs = 20000;
    return std::make_unique<qel::DriverLink>(s);
  };
  link_ = std::make_unique<qel::CLiaison>(*record_, link);
  link_->Create();
  link_->SetWindows(&windows_);
  windows_.SetLink(link_.get());
  windows_.SetLastSlave(options.lastSlave);
  // The pending slave is set before Start, so the link connects to it without searching.
  if (options.pendingSlave != -1) link_->SetPendingSlave(options.pendingSlave);
  ok_ = true;
}

SerialSimRig::~SerialSimRig() {
  if (link_) {
    link_->Stop();
    link_->Destroy();
  }
}

void SerialSimRig::Start() {
  link_->Start();
  link_->SetTraceSink(trace_);
}

::testing::AssertionResult SerialSimRig::StartConnected() {
  if (!ok_) return ::testing::AssertionFailure() << "simulateur non prêt";
  Start();
  if (!WaitCommOK()) return ::testing::AssertionFailure() << "la liaison ne communique pas";
  return ::testing::AssertionSuccess();
}

bool SerialSimRig::WaitSearchEnd(int timeoutMs) {
  // A search has ended only when searchDone is set and no slave is under probe.
  return WaitFor([&] { return link_->searchDone.load() && link_->probeSlave.load() == 0; },
                 timeoutMs);
}

bool SerialSimRig::WaitCommOK(int timeoutMs) {
  return WaitFor([&] { return link_->IsCommOK(); }, timeoutMs);
}

int SerialSimRig::LiveStatusWord() {
  uint16_t word = 0;
  // The first two live bytes are read as the status word; a failed copy gives -1.
  if (!link_->CopyLiveBytes(0, 2, &word)) return -1;
  return word;
}

std::vector<int> SerialSimRig::FoundSlaves() {
  std::vector<int> out;
  for (const qel::DeviceEntry& e : link_->GetDeviceList().entries)
    if (e.slave != 0) out.push_back(int{e.slave}); // a copy: the entries are packed
  return out;
}

} // namespace linktest
