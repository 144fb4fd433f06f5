/*
 * Holds CLiaison's lifecycle, its shared state and the block reads of the poll. Create loads
 * prevConn.dat and the groups and zeroes the flags. Start builds the driver and launches
 * PollThread, waiting until that thread is ready. Stop saves, raises stopRequest, interrupts the
 * driver, waits for the thread to clear the flag, then joins it. paramsMutex_ guards params_ and
 * devices_, groupsMutex_ guards groups_, and liveMutex_ guards the live blocks and their staging
 * copy; the flags are atomics shared with the poll thread.
 */
#include "link/Liaison.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <unistd.h>

#include "platform/DataFolder.h"
#include "text/Format.h"

namespace qel {
namespace {

using std::chrono::milliseconds;

// Returned by Windows() when none are set, so callers always get a reference.
NoLinkWindows g_noWindows;

// 16-bit and 32-bit fields of the status block; every other byte is single.
constexpr size_t kStatusWords16[] = {0, 22, 30, 48, 50};
constexpr size_t kStatusWords32[] = {32, 36, 40, 44};

// Between wire order (high byte first) and host order; its own inverse.
void SwapStatusBlock(uint8_t* block) {
  for (size_t at : kStatusWords16) {
    uint16_t v;
    std::memcpy(&v, block + at, 2);
    v = ntohs(v);
    std::memcpy(block + at, &v, 2);
  }
  for (size_t at : kStatusWords32) {
    uint32_t v;
    std::memcpy(&v, block + at, 4);
    v = ntohl(v);
    std::memcpy(block + at, &v, 4);
  }
}

// Swaps `count` consecutive 4-byte words starting at p.
void SwapWords32(uint8_t* p, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t v;
    std::memcpy(&v, p + 4 * i, 4);
    v = ntohl(v);
    std::memcpy(p + 4 * i, &v, 4);
  }
}

} // namespace

CLiaison::CLiaison(ConfigRecord& record, LinkOptions options)
    : record_(record), options_(std::move(options)), trace_(std::make_shared<DiscardTraceSink>()),
      groups_(options_.groupsPath.empty() ? DataPath("info_grp.dat") : options_.groupsPath) {
  // These defaults hold until Create or Start loads prevConn.dat.
  SetDefaultConnParams(params_);
}

CLiaison::~CLiaison() {
  Stop();
  Destroy();
}

std::string CLiaison::PrevConnPath() const {
  return options_.prevConnPath.empty() ? DataPath("prevConn.dat") : options_.prevConnPath;
}

void CLiaison::Create() {
  // The folder the pages take the cycle pictures from: the data folder,
  // which holds the files that lived beside the program.
  startDirectory_ = DataFolder();
  {
    std::lock_guard lock(paramsMutex_);
    // On failure LoadConnParams applies the defaults itself.
    if (options_.persist) LoadConnParams(PrevConnPath(), params_);
    std::memset(&devices_, 0, sizeof devices_);
  }
  if (options_.persist) {
    std::lock_guard lock(groupsMutex_);
    groups_.LoadGroups();
  }
  for (auto* flag : {&pollErrors, &probeSlave, &probeRetry, &pumpMessages, &connected,
                     &selectedSlave, &slaveChosen, &pauseRequest, &parked, &commOK, &searchDone,
                     &lost, &modemLineOpen, &cancelSearch, &stopRequest, &driverConnected})
    flag->store(0);
  // -1 means no slave is waiting; SearchDevices tests for exactly this value.
  pendingSlave.store(-1);
}

bool CLiaison::Start() {
  // A second Start is a no-op that reloads nothing.
  if (threadRunning_.load()) return true;
  SetTraceSink(MakeConfiguredTraceSink());
  if (options_.persist) {
    std::lock_guard lock(paramsMutex_);
    LoadConnParams(PrevConnPath(), params_);
  }
  if (!driver_) {
    driver_ = options_.makeDriver ? options_.makeDriver()
                                  : std::make_unique<DriverLink>(driver::LoadDriverSettings());
  }
  commOK.store(0);
  retryBudget.store(kRetryBudget);
  // Clears an interrupt left by a previous Stop before the thread uses the driver.
  driver_->Interrupt(false);
  threadReady_.store(false);
  threadRunning_.store(true);
  try {
    // std::thread throws system_error when it cannot start a thread; the running flag is then
    // reset.
    thread_ = std::thread([this] { PollThread(); });
  } catch (const std::system_error&) {
    threadRunning_.store(false);
    return false;
  }
  // The thread's first step sets the kinds; callers change them after it.
  while (!threadReady_.load())
    waker_.WaitFor(milliseconds(100), [&] { return threadReady_.load(); });
  return true;
}

void CLiaison::Stop() {
  // Only saves once a driver exists, which means after a Start; the destructor also arrives here.
  if (options_.persist && driver_) {
    std::lock_guard lock(paramsMutex_);
    SaveConnParams(PrevConnPath(), params_);
  }
  if (!thread_.joinable()) return;
  if (currentKind.load() == kKindModem) requestedKind.store(kKindSerial);
  stopRequest.store(1);
  // A probe, an answer or a dial in flight ends now rather than at its
  // time-out.
  if (driver_) driver_->Interrupt(true);
  // The poll thread clears stopRequest as it ends. EndConnectionChoice is repeated every 50 ms so
  // that an open connection-choice question does not hold it.
  const auto ended = [&] { return stopRequest.load() == 0; };
  while (!ended()) {
    Windows().EndConnectionChoice();
    waker_.WaitFor(milliseconds(50), ended);
  }
  thread_.join();
  threadRunning_.store(false);
  // Re-arms the driver so later foreground exchanges and HangUpModem can still run.
  if (driver_) driver_->Interrupt(false);
  // Only a modem line needs the driver again (a foreground exchange of
  // another thread may still hold it).
  if (!modemLineOpen.load()) return;
  // driverMutex_ serialises the hang-up with foreground exchanges.
  std::lock_guard lock(driverMutex_);
  HangUpModem();
}

void CLiaison::Destroy() {
  // The thread is stopped before driver_ is released, so it no longer uses the driver when that
  // happens.
  if (thread_.joinable()) Stop();
  driver_.reset();
}

void CLiaison::SetWindows(LinkWindows* windows) {
  windows_.store(windows);
}

LinkWindows& CLiaison::Windows() const {
  LinkWindows* w = windows_.load();
  return w ? *w : g_noWindows;
}

void CLiaison::SetTraceSink(std::shared_ptr<TraceSink> sink) {
  std::lock_guard lock(traceMutex_);
  // A null sink becomes a discarding one, so Trace never dereferences null.
  trace_ = sink ? std::move(sink) : std::make_shared<DiscardTraceSink>();
}

void CLiaison::Trace(const std::string& line) const {
  // The sink is copied under the lock and written outside it. A slow sink therefore does not hold
  // traceMutex_, and a sink replaced meanwhile stays alive until its line is written.
  std::shared_ptr<TraceSink> sink;
  {
    std::lock_guard lock(traceMutex_);
    sink = trace_;
  }
  sink->Line(line);
}

ConnParams CLiaison::GetConnParams() const {
  std::lock_guard lock(paramsMutex_);
  return params_;
}

void CLiaison::SetConnParams(const ConnParams& params) {
  std::lock_guard lock(paramsMutex_);
  params_ = params;
}

DeviceList CLiaison::GetDeviceList() const {
  std::lock_guard lock(paramsMutex_);
  return devices_;
}

void CLiaison::ClearDeviceList() {
  std::lock_guard lock(paramsMutex_);
  std::memset(&devices_, 0, sizeof devices_);
}

// ---- SetConnected and the recent groups ----

void CLiaison::RecordConnection() {
  RecentGroup entry{};
  {
    std::lock_guard lock(paramsMutex_);
    // A first byte of 200 or more is not recorded, and devices_ is left unchanged.
    if (static_cast<uint8_t>(devices_.description[0]) >= 200)
      return; // a cabinet never configured: nothing worth remembering
    std::string desc = FieldText(devices_.description, sizeof devices_.description);
    // Strips the suffix an earlier record added: "Cab A (serie COM1)" becomes "Cab A". The cut
    // must be at position 1 or later, so a description starting with " (" is kept whole.
    const size_t cut = desc.size() > 1 ? desc.rfind(" (") : std::string::npos;
    if (cut != std::string::npos && cut >= 1) desc.resize(cut);
    const int kind = currentKind.load();
    const char* kindText = kind == kKindSerial  ? "serie"
                           : kind == kKindIP    ? "IP"
                           : kind == kKindModem ? "modem"
                                                : "";
    std::string address;
    if (kind == kKindSerial)
      address = StrPrintf("COM%d", params_.serial.com);
    else if (kind == kKindIP)
      address =
          StrPrintf("%d.%d.%d.%d", params_.ip[0], params_.ip[1], params_.ip[2], params_.ip[3]);
    else if (kind == kKindModem)
      address = FieldText(params_.modem.phone, sizeof params_.modem.phone);
    std::string text = StrPrintf("%s (%s %s)", desc.c_str(), kindText, address.c_str());
    if (text.size() > 31) text.resize(31);
    // The live list carries the new text too, not only the stored group.
    SetFieldText(devices_.description, sizeof devices_.description, text);
    entry.kind = kind;
    entry.params = params_;
    entry.devices = devices_;
  }
  if (!options_.persist) return;
  std::lock_guard lock(groupsMutex_);
  // An older group with the same description is dropped and the new one appended, so it becomes
  // the last index.
  groups_.RemoveDescription(FieldText(entry.devices.description, sizeof entry.devices.description));
  groups_.AddGroup(entry);
  currentGroup.store(groups_.GetGroupCount() - 1);
}

void CLiaison::SetConnected(bool flag) {
  // Records only on the change from disconnected to connected, so a repeated SetConnected(true)
  // adds no duplicate group.
  if (flag && !connected.load()) RecordConnection();
  if (!flag) {
    commOK.store(0);
    retryBudget.store(-1);
  }
  connected.store(flag ? 1 : 0);
}

// ---- main frame commands ----

void CLiaison::SelectRecentGroup(int index) {
  RecentGroup entry{};
  {
    std::lock_guard lock(groupsMutex_);
    // An invalid index returns with nothing changed.
    if (!groups_.GetGroup(index, entry)) return;
  }
  {
    std::lock_guard lock(paramsMutex_);
    params_ = entry.params;
    devices_ = entry.devices;
  }
  requestedKind.store(entry.kind);
  currentKind.store(entry.kind + 1); // differ, so that the poll thread reconnects
  SetConnected(false);
  slaveChosen.store(0);
  cancelSearch.store(1);
  selectedSlave.store(0);
  // The restored list counts as a finished search and is shown at once.
  searchDone.store(1);
  ShowDeviceList();
  currentGroup.store(index);
}

void CLiaison::ResetToSerial() {
  currentGroup.store(-1);
  // 0 matches no kind, so the poll thread sees requestedKind differ and reconnects over serial.
  currentKind.store(0);
  requestedKind.store(kKindSerial);
  SetConnected(false);
  slaveChosen.store(0);
  lost.store(1);
  cancelSearch.store(1);
  selectedSlave.store(0);
  searchDone.store(0);
  commOK.store(0);
  retryBudget.store(-1);
}

void CLiaison::RequestConnection(int kind) {
  currentGroup.store(-1);
  requestedKind.store(kind);
  SetConnected(false);
  lost.store(1);
  cancelSearch.store(1);
}

// ---- live blocks ----

bool CLiaison::CopyLiveBytes(size_t offset, size_t count, void* destination) const {
  // Nothing is copied before commOK is set. Comparing count with the room left avoids overflow in
  // offset + count; offset equal to the size with count 0 passes.
  if (!commOK.load() || offset > kLiveBlocksSize || count > kLiveBlocksSize - offset) return false;
  std::lock_guard lock(liveMutex_);
  std::memcpy(destination, live_ + offset, count);
  return true;
}

bool CLiaison::SetLiveBytes(size_t offset, const void* data, size_t count) {
  if (offset > kLiveStatusSize || count > kLiveStatusSize - offset) return false;
  std::lock_guard lock(liveMutex_);
  std::memcpy(live_ + offset, data, count);
  // The staging copy takes all of live_ after each write; PrepareStatusWrite then swaps that copy
  // into wire order, so it is to be called once per write.
  std::memcpy(liveStaging_, live_, kLiveBlocksSize);
  return true;
}

bool CLiaison::PrepareStatusWrite() {
  std::lock_guard lock(liveMutex_);
  SwapStatusBlock(liveStaging_);
  return true;
}

bool CLiaison::SetConfigBytes(size_t offset, const void* data, size_t count) {
  if (offset > kConfigRecordSize || count > kConfigRecordSize - offset) return false;
  std::memcpy(record_.Bytes() + offset, data, count);
  // record_ is written here without taking liveMutex_ or paramsMutex_.
  std::memcpy(configStaging_, record_.Bytes(), kConfigRecordSize);
  return true;
}

// ---- answers and block reads ----

int CLiaison::GetAnswer(driver::ModbusResponseApdu& apdu, uint32_t* length) {
  uint8_t slave = 0;
  uint32_t size = 0;
  const int code = driver_->GetModbusResponse(slave, &size, apdu);
  if (code != 0) {
    // A failed answer reads as zeros, so a caller testing bytes[1] (a byte count of 30, or 2 *
    // count) sees a mismatch.
    std::memset(apdu.bytes, 0, sizeof apdu.bytes);
  } else if (apdu.bytes[0] == 0x03) {
    // Register values to wire order: the data bytes then lie in register
    // order, high byte first, as the record and the blocks expect them.
    const size_t n = std::min<size_t>(apdu.bytes[1], sizeof apdu.bytes - 2) / 2;
    for (size_t i = 0; i < n; ++i) {
      uint16_t v;
      std::memcpy(&v, apdu.bytes + 2 + 2 * i, 2);
      v = htons(v);
      std::memcpy(apdu.bytes + 2 + 2 * i, &v, 2);
    }
  }
  if (length) *length = size;
  // The cabinet's pause after each answer, to the deadline. The poll
  // thread's is cut short by a stop: it sends nothing more.
  const auto pauseEnd = LinkWaker::Clock::now() + milliseconds(options_.answerPauseMs);
  // Only the poll thread's pause is cut short by stopRequest; other threads sleep until the full
  // deadline.
  if (std::this_thread::get_id() == pollThreadId_.load())
    waker_.WaitUntil(pauseEnd, [&] { return stopRequest.load() != 0; });
  else
    std::this_thread::sleep_until(pauseEnd);
  // A good answer on a modem kind before the line is marked open, with no slave pending, shows the
  // device list.
  if (currentKind.load() == kKindModem && code == 0 && !modemLineOpen.load() &&
      pendingSlave.load() == -1)
    ShowDeviceList();
  return code;
}

bool CLiaison::RequestBlock(uint16_t start, uint16_t count) {
  if (driver_->ReadHoldingRegisters_Req(start, count) != 0) {
    Trace(StrPrintf("ReadHoldingRegisters_Req (%d, %d) : ERREUR", start, count));
    return false;
  }
  Trace(StrPrintf("ReadHoldingRegisters_Req (%d, %d) : OK", start, count));
  return true;
}

bool CLiaison::AnswerBlock(uint16_t start, uint16_t count, uint8_t* wire) {
  driver::ModbusResponseApdu apdu;
  const int code = GetAnswer(apdu);
  // The byte count must equal twice the registers asked for: 26 registers need 52 bytes.
  if (code != 0 || apdu.bytes[1] != 2 * count) {
    Trace(StrPrintf("GetModbusResponse (%d, %d) : ERREUR", start, count));
    return false;
  }
  Trace(StrPrintf("GetModbusResponse (%d, %d) : OK", start, count));
  std::memcpy(wire, apdu.bytes + 2, 2u * count);
  return true;
}

bool CLiaison::ReadStatusBlock() {
  uint8_t block[kLiveStatusSize];
  // 26 registers from 100 fill 52 bytes, which is what the last 16-bit field, at offset 50,
  // requires.
  if (!RequestBlock(100, 26) || !AnswerBlock(100, 26, block)) return false;
  SwapStatusBlock(block);
  std::lock_guard lock(liveMutex_);
  std::memcpy(live_ + kLiveStatusOffset, block, sizeof block);
  return true;
}

bool CLiaison::ReadMeasureBlock() {
  uint8_t block[kLiveMeasureSize]{};
  // 42 registers are 84 bytes, swapped as 21 words of 32 bits.
  if (!RequestBlock(1000, 42)) return false;
  // A lost answer leaves zeros and does not fail the poll.
  if (AnswerBlock(1000, 42, block))
    SwapWords32(block, kLiveMeasureSize / 4);
  else
    std::memset(block, 0, sizeof block);
  std::lock_guard lock(liveMutex_);
  std::memcpy(live_ + kLiveMeasureOffset, block, sizeof block);
  return true;
}

bool CLiaison::ReadThirdBlock() {
  uint8_t block[kLiveThirdSize];
  // 21 registers, 42 bytes, copied with no swap, so they stay in wire order.
  if (!RequestBlock(1500, 21) || !AnswerBlock(1500, 21, block)) return false;
  std::lock_guard lock(liveMutex_);
  std::memcpy(live_ + kLiveThirdOffset, block, sizeof block);
  return true;
}

} // namespace qel
