/*
 * A scripted Modbus driver for the link's tests. Each `*_Req` builds its answer PDU at once from
 * the in-memory cabinet of the current slave and passes it to `Answer`, which notes the request
 * and decides the answer code. `GetModbusResponse` then hands that answer out once. A refusal flag
 * returns 7 before anything is noted. A `FailAnswers` countdown replaces the code on matching
 * requests, and silence or an unknown slave forces 3. Every driver entry point takes an `Inside`
 * guard before `mutex_`, so two calls that overlap are caught even while one of them waits for the
 * lock.
 */
#include "FakeCabinets.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace linktest {

// `fetch_add` returns the count before this entry, so any non-zero value means another driver call
// had already entered (possibly still blocked on `mutex_`). Once set, `overlap_` is never cleared.
FakeCabinets::Inside::Inside(FakeCabinets& f) : f_(f) {
  if (f_.inside_.fetch_add(1) != 0) f_.overlap_.store(true);
  // Widen the window in which a second thread would be caught.
  std::this_thread::sleep_for(std::chrono::microseconds(200));
}

FakeCabinets::Inside::~Inside() {
  f_.inside_.fetch_sub(1);
}

// All five settings are replaced together under the lock. Zero for function or slave and -1 for
// start match any request, and `FailAnswers(0)` stops a running countdown.
void FakeCabinets::FailAnswers(int n, int onlyFunction, int onlyStart, int code, int onlySlave) {
  std::lock_guard g(mutex_);
  failAnswers_ = n;
  failCode_ = code;
  failSlave_ = onlySlave;
  failFunction_ = onlyFunction;
  failStart_ = onlyStart;
}

std::vector<SentRequest> FakeCabinets::Requests() {
  std::lock_guard g(mutex_);
  return requests_;
}

void FakeCabinets::ClearRequests() {
  std::lock_guard g(mutex_);
  requests_.clear();
}

std::vector<std::string> FakeCabinets::Connects() {
  std::lock_guard g(mutex_);
  return connects_;
}

std::vector<std::string> FakeCabinets::LineTexts() {
  std::lock_guard g(mutex_);
  return lineTexts_;
}

int FakeCabinets::Connect(const char* address) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  // Every `Connect` call is noted whatever `connectResult` says, so tests can count connections
  // and read the address texts.
  connects_.push_back(address);
  return connectResult;
}

int FakeCabinets::SetModbusDriverConf(const char* lineConfig) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  lineTexts_.push_back(lineConfig);
  // The line text is only noted and always accepted with 1.
  return 1;
}

void FakeCabinets::SetModbusSlave(int slave) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  slave_ = slave;
}

int FakeCabinets::GetModemList(char* buffer) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  // The list is copied with its terminating NUL, so the caller's buffer needs `size() + 1` bytes.
  // An empty list leaves the buffer untouched, yet `modemCount` is still returned.
  if (!modemList.empty()) std::memcpy(buffer, modemList.c_str(), modemList.size() + 1);
  return modemCount;
}

// Notes the request and prepares its answer (or none: time-out).
int FakeCabinets::Answer(std::vector<uint8_t> pdu, const SentRequest& r) {
  // Callers hold `mutex_`. The request is noted before any fault is chosen, so failed and silenced
  // requests also show in `Requests()`. The code is reset to 0 each time so one fault never leaks
  // into the next answer.
  requests_.push_back(r);
  hasAnswer_ = true;
  answerCode_ = 0;
  answer_ = std::move(pdu);
  const bool matches = (failFunction_ == 0 || failFunction_ == r.function) &&
                       (failStart_ < 0 || failStart_ == r.start) &&
                       (failSlave_ == 0 || failSlave_ == r.slave);
  // The countdown is spent on a matching request even when silence below overrides its code. For
  // example, `FailAnswers(5, 3, 1000)` fails only the next five reads of function 3 starting at
  // register 1000.
  if (failAnswers_ > 0 && matches) {
    --failAnswers_;
    answerCode_ = failCode_;
  }
  // Code 3 is the time-out code, so an absent slave behaves like a silent line.
  if (silent_.load() || cabinets.count(r.slave) == 0) answerCode_ = 3;
  return 0;
}

int FakeCabinets::ReadHoldingRegisters_Req(uint16_t start, uint16_t count) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  // A refused request returns 7 without being noted or leaving an answer.
  if (refuse_.load() || refuseFunction_.load() == 3) return 7;
  std::vector<uint8_t> pdu = {3, static_cast<uint8_t>(2 * count)};
  auto it = cabinets.find(slave_);
  for (int i = 0; i < count; ++i) {
    // Addresses wrap at 65536 through the mask. An unknown slave reads zeros, and `Answer` then
    // gives code 3.
    uint16_t v = it == cabinets.end() ? 0 : it->second.registers[(start + i) & 0xFFFF];
    // Registers 8000 and 8001 give the logbook length, high half first. For example, 70000 entries
    // read as 1 and 4464.
    if (it != cabinets.end() && (start + i == 8000 || start + i == 8001)) {
      const uint32_t n = static_cast<uint32_t>(it->second.logbook.size());
      v = static_cast<uint16_t>(start + i == 8000 ? n >> 16 : n & 0xFFFF);
    }
    pdu.resize(pdu.size() + 2);
    std::memcpy(pdu.data() + pdu.size() - 2, &v, 2); // host order, as the driver gives
  }
  return Answer(std::move(pdu), {slave_, 3, start, count, {}});
}

int FakeCabinets::WriteMultipleRegisters_Req(uint16_t start, uint16_t count,
                                             const uint16_t* values) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  if (refuse_.load() || refuseFunction_.load() == 0x10) return 7;
  SentRequest r{slave_, 0x10, start, count, std::vector<uint16_t>(values, values + count)};
  // The echo carries the start address big-endian and only the low byte of the count.
  const int code = Answer({0x10, static_cast<uint8_t>(start >> 8), static_cast<uint8_t>(start), 0,
                           static_cast<uint8_t>(count)},
                          r);
  auto it = cabinets.find(slave_);
  // Values are stored only for a successful answer, so a failed or silenced write leaves the
  // cabinet's registers unchanged.
  if (answerCode_ == 0 && it != cabinets.end())
    for (int i = 0; i < count; ++i)
      it->second.registers[(start + i) & 0xFFFF] = values[i];
  return code;
}

int FakeCabinets::ReadFileRecord_Req(uint16_t count, const qel::driver::ReadFileRecordDesc* d) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  // Only single-record requests are answered. Any other count is refused like a refused function.
  if (refuse_.load() || refuseFunction_.load() == 0x14 || count != 1) return 7;
  auto it = cabinets.find(slave_);
  std::vector<uint8_t> pdu = {0x14, static_cast<uint8_t>(2 + 2 * d->recordLength),
                              static_cast<uint8_t>(1 + 2 * d->recordLength), 6};
  for (int i = 0; i < d->recordLength; ++i) {
    // The logbook is read as files of 120 words. File 2, word 5 is entry 245, and a word past the
    // end reads 0.
    const size_t at = static_cast<size_t>(d->fileNumber) * 120 + static_cast<size_t>(i);
    const uint16_t v =
        it != cabinets.end() && at < it->second.logbook.size() ? it->second.logbook[at] : 0;
    pdu.resize(pdu.size() + 2);
    std::memcpy(pdu.data() + pdu.size() - 2, &v, 2);
  }
  // For this function the noted request's `start` is the file number and `count` is the record
  // length.
  return Answer(std::move(pdu), {slave_, 0x14, d->fileNumber, d->recordLength, {}});
}

int FakeCabinets::ReadDeviceIdentification_Req(uint8_t, uint8_t) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  if (refuse_.load()) return 7;
  auto it = cabinets.find(slave_);
  std::vector<uint8_t> pdu = {0x2B, 0x0E, 1, 0x83, 0, 0};
  // An unknown slave answers with zero objects. At most seven objects are sent, numbered from 0.
  const int objects = it == cabinets.end() ? 0 : it->second.objects;
  pdu.push_back(static_cast<uint8_t>(objects));
  const char* values[] = {"Veltrane", "QEL", "V1.04", "www", "?", "QEL-3U", "EP"};
  for (int i = 0; i < objects && i < 7; ++i) {
    // Object 4 comes from the cabinet's `product`, and the others come from the fixed table.
    const std::string v = i == 4 ? it->second.product : values[i];
    pdu.push_back(static_cast<uint8_t>(i));
    pdu.push_back(static_cast<uint8_t>(v.size()));
    pdu.insert(pdu.end(), v.begin(), v.end());
  }
  return Answer(std::move(pdu), {slave_, 0x2B, 0, 0, {}});
}

int FakeCabinets::GetModbusResponse(uint8_t& slave, uint32_t* length,
                                    qel::driver::ModbusResponseApdu& apdu) {
  Inside in(*this);
  std::lock_guard g(mutex_);
  std::memset(apdu.bytes, 0, sizeof apdu.bytes);
  if (length) *length = 0;
  // 8 means no answer is waiting, as on a second call after an answer was taken.
  if (!hasAnswer_) return 8;
  hasAnswer_ = false;
  // A failed answer is consumed too, and comes back with a zeroed APDU and length 0.
  if (answerCode_ != 0) return answerCode_;
  std::memcpy(apdu.bytes, answer_.data(), std::min(answer_.size(), sizeof apdu.bytes));
  // The length is the full answer size even when the copy was cut to the size of `apdu.bytes`.
  if (length) *length = static_cast<uint32_t>(answer_.size());
  slave = static_cast<uint8_t>(slave_);
  return 0;
}

} // namespace linktest
