/*
 * Helpers shared by the link tests. `WaitFor` polls a condition until a deadline. `RecordingUi`
 * and `RecordingWindows` note what the link shows and can cut a search short past a slave number.
 * `RecordRegisters` turns a configuration record into the register values a cabinet would hold.
 * `FakeLink` builds a `CLiaison` over a `FakeCabinets` line with its own record and files in a
 * temporary directory. The fake driver reaches the link only through `makeDriver`, while `line_`
 * keeps a pointer to it for the test.
 */
#include "LinkTestSupport.h"

#include <cstring>

#include "config/SwapConfigImage.h"
#include "platform/Settings.h"

namespace linktest {

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is tried before the deadline is checked, so one that is already true returns at
  // once without sleeping.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

qel::MessageAnswer RecordingUi::ShowMessage(const std::string& text, qel::MessageIcon,
                                            qel::MessageButtons) {
  std::lock_guard g(mutex_);
  messages_.push_back({text, ""});
  return qel::MessageAnswer::Ok;
}

qel::MessageAnswer RecordingUi::ShowCaptionedMessage(const std::string& text,
                                                     const std::string& caption, qel::MessageIcon,
                                                     qel::MessageButtons) {
  std::lock_guard g(mutex_);
  messages_.push_back({text, caption});
  return qel::MessageAnswer::Ok;
}

std::vector<Message> RecordingUi::Messages() {
  std::lock_guard g(mutex_);
  return messages_;
}

void RecordingWindows::DeviceListChanged() {
  qel::CLiaison* link = link_.load();
  // Calls that arrive before `SetLink` are ignored.
  if (!link) return;
  const int probe = link->probeSlave.load();
  if (probe > highestProbe.load()) highestProbe.store(probe);
  // Once the probed slave passes `lastSlave_` (247 by default), the search is asked to stop.
  if (probe > lastSlave_) link->cancelSearch.store(1);
}

std::vector<uint16_t> RecordRegisters(const qel::ConfigRecord& rec) {
  std::vector<uint8_t> image(rec.Bytes(), rec.Bytes() + qel::kConfigRecordSize);
  // The swap is applied to a copy, so `rec` itself is left as it is.
  qel::SwapConfigImage(image.data());
  std::vector<uint16_t> regs(qel::kConfigRecordSize / 2);
  for (size_t i = 0; i < regs.size(); ++i)
    regs[i] = static_cast<uint16_t>(image[2 * i] << 8 | image[2 * i + 1]);
  return regs;
}

FakeLink::FakeLink(int answerPauseMs) : record_(std::make_unique<qel::ConfigRecord>()) {
  std::memset(record_.get(), 0, sizeof(qel::ConfigRecord));
  qel::LinkOptions options;
  options.answerPauseMs = answerPauseMs;
  options.prevConnPath = dir_.file("prevConn.dat");
  options.groupsPath = dir_.file("info_grp.dat");
  owned_ = std::make_unique<FakeCabinets>();
  line_ = owned_.get();
  // The factory moves `owned_` out, so it yields the fake once and null on any later call. `line_`
  // stays usable because the link keeps ownership.
  options.makeDriver = [this]() -> std::unique_ptr<qel::LinkDriver> { return std::move(owned_); };
  link_ = std::make_unique<qel::CLiaison>(*record_, options);
  link_->Create();
  link_->SetWindows(&windows_);
  windows_.SetLink(link_.get());
}

FakeLink::~FakeLink() {
  // The poll thread is stopped before the link is destroyed.
  link_->Stop();
  link_->Destroy();
}

void FakeLink::Start() {
  link_->Start();
}

bool FakeLink::ConnectTo(int slave) {
  qel::ConnParams p = link_->GetConnParams();
  p.ip[0] = 127, p.ip[1] = 0, p.ip[2] = 0, p.ip[3] = 1;
  link_->SetConnParams(p);
  // The slave is set pending before the connection is requested, so the connection goes to it. The
  // wait then allows the default 30 s.
  link_->SetPendingSlave(slave);
  link_->RequestConnection(qel::kKindIP);
  return WaitFor([&] { return link_->IsCommOK(); });
}

bool FakeLink::StartOnBlankCabinet(int slave) {
  {
    std::lock_guard g(line_->lock());
    line_->cabinets[slave] = FakeCabinet();
  }
  Start();
  return ConnectTo(slave);
}

bool FakeLink::Search(int kind) {
  qel::ConnParams p = link_->GetConnParams();
  p.ip[0] = 127, p.ip[1] = 0, p.ip[2] = 0, p.ip[3] = 1;
  if (kind == qel::kKindSerial) {
    // COM9 is mapped to an empty file in the temporary directory, so opening the serial port
    // succeeds without hardware.
    qeltest::WriteBytes(dir_.file("ttyFake"), "");
    qel::AppSettings().Set("Ligne/COM9", dir_.file("ttyFake"));
    p.serial.com = 9;
  }
  link_->SetConnParams(p);
  // A kind change alone: one connection, one search.
  link_->searchDone.store(0);
  link_->currentKind.store(0);
  link_->requestedKind.store(kind);
  // The search is over once `searchDone` is set and `probeSlave` is back at 0.
  return WaitFor([&] { return link_->searchDone.load() != 0 && link_->probeSlave.load() == 0; });
}

} // namespace linktest
