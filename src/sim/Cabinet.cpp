/*
 * Simulates one cabinet's Modbus register map. Reads are served only from five fixed blocks: the
 * status block, 42 measure registers from 1000, 21 registers from 1500, the configuration image,
 * and the two-register logbook length at 8000. Writes reach only the configuration or the status
 * block. The configuration is held as 16-bit registers in wire order and converted to and from a
 * ConfigRecord through SwapConfigImage. The logbook's contents are read as files of 120 registers
 * through ReadFile, and a status write can clear the logbook or count a reset.
 */
#include "Cabinet.h"

#include <cmath>
#include <cstring>

#include "Measures.h"
#include "config/SwapConfigImage.h"
#include "text/Format.h"

namespace qelsim {
namespace {

using namespace qel::modbus;

// First register and count of each fixed read block.
constexpr int kMeasureFirst = 1000, kMeasureCount = 42;
constexpr int kThirdFirst = 1500, kThirdCount = 21;
constexpr int kLogLengthFirst = 8000, kLogLengthCount = 2;
// Register r of file n is logbook entry n × 120 + r; for example, file 2, record 5 is entry 245.
constexpr int kFileRegisters = 120; // logbook registers per file

// True only if the whole request lies inside the block. With the measures at 1000..1041, start
// 1040 with count 2 passes, but start 1041 with count 2 reaches 1043 and fails, so a request
// spanning two blocks is refused.
bool Within(int start, int count, int first, int size) {
  return start >= first && start + count <= first + size;
}

Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

} // namespace

namespace {

// The clock's day start in seconds; for example, 90000 s gives floor(1.04) × 86400 = 86400, and
// floor keeps times before zero rounding down.
int64_t TodayMidnight(const StatusBlock& status, double now) {
  return static_cast<int64_t>(std::floor(status.ClockSeconds(now) / 86400)) * 86400;
}

} // namespace

// Cabinets given the same logbook options share one logbook image.
Cabinet::Cabinet(int slave, const LogbookOptions& logbook, double now)
    : slave_(slave), startedAt_(now), version_(logbook.version), status_(logbook.version, now),
      config_(kConfigCount, 0xFFFF), logbook_(logbook, TodayMidnight(status_, now)) {}

// Every configuration register is reset to 0xFFFF, as in the constructor.
void Cabinet::SetBlankConfig() {
  config_.assign(kConfigCount, 0xFFFF);
}

// Swaps the record's bytes to wire order and packs each pair high byte first, so bytes 0x12, 0x34
// give register 0x1234; the loop relies on the image holding 2 × kConfigCount bytes.
void Cabinet::SetConfig(const qel::ConfigRecord& record) {
  uint8_t image[qel::kConfigRecordSize];
  std::memcpy(image, &record, sizeof image);
  qel::SwapConfigImage(image); // to wire order
  for (int r = 0; r < kConfigCount; ++r)
    config_[static_cast<size_t>(r)] = static_cast<uint16_t>(image[2 * r] << 8 | image[2 * r + 1]);
}

// The inverse of SetConfig: each register is split high byte first, then swapped back to memory
// order.
qel::ConfigRecord Cabinet::Config() const {
  uint8_t image[qel::kConfigRecordSize];
  for (int r = 0; r < kConfigCount; ++r) {
    image[2 * r] = static_cast<uint8_t>(config_[static_cast<size_t>(r)] >> 8);
    image[2 * r + 1] = static_cast<uint8_t>(config_[static_cast<size_t>(r)] & 0xFF);
  }
  qel::SwapConfigImage(image); // to memory order
  qel::ConfigRecord record;
  std::memcpy(&record, image, sizeof image);
  return record;
}

// Returns 0 with count registers in out, or kIllegalDataAddress with out emptied when no single
// block holds the whole request.
uint8_t Cabinet::Read(uint16_t start, uint16_t count, double now,
                      std::vector<uint16_t>& out) const {
  out.assign(count, 0);
  if (Within(start, count, StatusBlock::kFirst, StatusBlock::kCount)) {
    status_.Read(start, count, now, out.data());
  } else if (Within(start, count, kMeasureFirst, kMeasureCount)) {
    uint16_t regs[kMeasureCount];
    // The measures are computed afresh for this time and slave on each read, and only the
    // requested slice is copied.
    MeasureRegisters(now, slave_, regs);
    std::memcpy(out.data(), regs + (start - kMeasureFirst), 2u * count);
  } else if (Within(start, count, kThirdFirst, kThirdCount)) {
    uint16_t regs[kThirdCount];
    ThirdBlockRegisters(now, startedAt_, slave_, regs);
    std::memcpy(out.data(), regs + (start - kThirdFirst), 2u * count);
  } else if (Within(start, count, kConfigFirst, kConfigCount)) {
    std::memcpy(out.data(), config_.data() + (start - kConfigFirst), 2u * count);
  } else if (Within(start, count, kLogLengthFirst, kLogLengthCount)) {
    // The logbook length is given high word first; for example, 70000 entries give 0x0001 and
    // 0x1170.
    const uint32_t n = static_cast<uint32_t>(Logbook().size());
    const uint16_t regs[2] = {static_cast<uint16_t>(n >> 16), static_cast<uint16_t>(n & 0xFFFF)};
    std::memcpy(out.data(), regs + (start - kLogLengthFirst), 2u * count);
  } else {
    out.clear();
    return kIllegalDataAddress;
  }
  return 0;
}

// Configuration writes are stored as received; any other range must fit inside the status block,
// or kIllegalDataAddress is returned.
uint8_t Cabinet::Write(uint16_t start, const std::vector<uint16_t>& values, double now) {
  const int count = static_cast<int>(values.size());
  if (Within(start, count, kConfigFirst, kConfigCount)) {
    std::memcpy(config_.data() + (start - kConfigFirst), values.data(), 2u * values.size());
    return 0;
  }
  if (!Within(start, count, StatusBlock::kFirst, StatusBlock::kCount)) return kIllegalDataAddress;
  // Bit value 2 of the status block's answer clears the logbook, and only the exact value 1 counts
  // a reset, so 3 clears the logbook without counting one.
  const uint8_t command = status_.Write(start, values, now);
  if (command & 2) logbook_.Clear();
  if (command == 1) ++resets_;
  return 0;
}

// A read must fit within both its file's 120 registers and the logbook; for example, file 1,
// record 100, length 30 is refused because 130 exceeds 120.
uint8_t Cabinet::ReadFile(const FileSubRequest& sub, std::vector<uint16_t>& out) const {
  const size_t first = size_t{sub.file} * kFileRegisters + sub.record;
  const std::vector<uint16_t>& logbook = Logbook();
  if (sub.record + sub.length > kFileRegisters || first + sub.length > logbook.size())
    return kIllegalDataAddress;
  out.assign(logbook.begin() + static_cast<long>(first),
             logbook.begin() + static_cast<long>(first + sub.length));
  return 0;
}

// Builds the fixed identification objects and answers by read code, returning a Modbus exception
// code on a bad object id or read code.
uint8_t Cabinet::Identification(uint8_t readCode, uint8_t objectId,
                                std::vector<DeviceObject>& out) const {
  std::vector<DeviceObject> all = {
      {0, Text("Veltrane Electric")},
      {1, Text("QEL")},
      {2, Text(qel::StrPrintf("V%d.%02d", version_ >> 8, version_ & 0xFF))},
      {3, Text("www.veltrane.fr")},
      {4, Text(identity_ == Identity::OtherProduct ? "KAVRO2" : "KAVRO")},
      {5, Text("QEL-3U")},
      {6, Text("Regulateur EP")},
  };
  // The short answer keeps only objects 0 to 4.
  if (identity_ == Identity::ShortAnswer) all.resize(5);
  out.clear();
  // Read code 4 returns the single object with that id.
  if (readCode == 4) {
    if (objectId >= all.size()) return kIllegalDataAddress;
    out.push_back(all[objectId]);
    return 0;
  }
  // Read codes outside 1..4 are refused with kIllegalDataValue.
  if (readCode < 1 || readCode > 3) return kIllegalDataValue;
  // The cabinet gives all its objects whatever the read code (the program
  // asks with code 1 and expects six or more).
  const size_t from = objectId < all.size() ? objectId : 0;
  // An object id beyond the list restarts at object 0 instead of failing.
  out.assign(all.begin() + static_cast<long>(from), all.end());
  return 0;
}

} // namespace qelsim
