// The live blocks as polled from a cabinet (178 bytes) and a configuration
// record: sampling and both live pages' texts read only within the blocks
// (served from a buffer of exactly that size) and never fail.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "config/Document.h"
#include "live/LiveDisplay.h"
#include "live/LiveMeasures.h"

namespace {

class Blocks : public qel::LiveSource {
public:
  explicit Blocks(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool IsCommOK() const override { return true; }
  bool CopyLiveBytes(size_t offset, size_t count, void* destination) const override {
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    std::memcpy(destination, bytes_.data() + offset, count);
    return true;
  }

private:
  std::vector<uint8_t> bytes_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < qel::kLiveBlocksSize) return 0;
  const Blocks live(std::vector<uint8_t>(data, data + qel::kLiveBlocksSize));
  data += qel::kLiveBlocksSize;
  size -= qel::kLiveBlocksSize;
  qel::ConfigRecord record{};
  std::memcpy(record.Bytes(), data, std::min(size, qel::kConfigRecordSize));
  qel::CEclairagePublicDoc doc(record);
  for (int i = 0; i < 3; ++i)
    qel::SampleMeasures(doc, live);
  qel::UpdatePhaseFlags(doc, live);
  for (const auto kind : {qel::LivePageKind::Voltage, qel::LivePageKind::Tdc}) {
    const qel::LiveDisplay shown = qel::ShowLive(doc, live, kind, "/nulle-part");
    for (const std::string& m : shown.measures)
      FUZZ_CHECK(m.size() < 64);
  }
  const qel::LiveRings rings = qel::SnapshotRings(doc);
  for (int m = 0; m < qel::kMeasureCount; ++m)
    (void)qel::MeasureText(m, qel::MeasureMean(rings, m));
  return 0;
}
