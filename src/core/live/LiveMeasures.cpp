/*
 * Keeps one ring of the last ten samples per measure in the document's liveStatus words, stored as
 * float bits. SampleMeasures fills the rings from the link's measure block under the caller's
 * lock. SnapshotRings copies them under the document mutex so readers can average them. Other
 * helpers read delays and derive the phase and level flags from the status block.
 */
#include "live/LiveMeasures.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

namespace qel {
namespace {

// Ring k starts at word 10k.
size_t RingStart(int measure) {
  return static_cast<size_t>(measure) * kRingSamples;
}

bool CopyStatusByte(const LiveSource& live, size_t byte, uint8_t& value) {
  return live.CopyLiveBytes(kLiveStatusOffset + byte, 1, &value);
}

} // namespace

float RingSample(const LiveRings& rings, int measure, int sample) {
  return std::bit_cast<float>(rings[RingStart(measure) + static_cast<size_t>(sample)]);
}

bool SampleMeasures(CEclairagePublicDoc& doc, const LiveSource& live) {
  int32_t raw[kMeasureCount];
  static_assert(sizeof raw == kLiveMeasureSize);
  if (!live.CopyLiveBytes(kLiveMeasureOffset, kLiveMeasureSize, raw)) return false;
  for (int k = 0; k < kMeasureCount; ++k) {
    auto ring = doc.liveStatus.begin() + static_cast<ptrdiff_t>(RingStart(k));
    // Samples 1..9 move to 0..8, dropping the oldest; the newest goes to index 9. Example: raw
    // 12140 is stored as the float bits of 12.14.
    std::copy(ring + 1, ring + kRingSamples, ring);
    ring[kRingSamples - 1] = std::bit_cast<uint32_t>(static_cast<float>(raw[k] * 0.001));
  }
  return true;
}

double MeasureMean(const LiveRings& rings, int measure) {
  if (measure < 0 || measure >= kMeasureCount) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < kRingSamples; ++i)
    sum += RingSample(rings, measure, i);
  return sum * 0.1;
}

LiveRings SnapshotRings(CEclairagePublicDoc& doc) {
  std::lock_guard lock(doc.DocumentMutex());
  return doc.liveStatus;
}

double DelaySeconds(const LiveSource& live, size_t byte) {
  uint32_t ms = 0;
  // Keeps the 4-byte read inside the status block: byte 48 is the last accepted (48 + 4 = 52),
  // byte 49 returns 0.
  if (byte + sizeof ms > kLiveStatusSize ||
      !live.CopyLiveBytes(kLiveStatusOffset + byte, sizeof ms, &ms))
    return 0.0;
  return ms * 0.001;
}

bool PhaseOption4Set(const CEclairagePublicDoc& doc) {
  // Read as a signed 16-bit value, so only a positive value counts as set.
  return static_cast<int16_t>(doc.phaseFlags[3].load()) > 0;
}

bool UpdatePhaseFlags(CEclairagePublicDoc& doc, const LiveSource& live) {
  uint8_t signal = 0;
  uint8_t state = 0;
  if (!live.IsCommOK() || !CopyStatusByte(live, kStatusSignalByte, signal) ||
      !CopyStatusByte(live, kStatusStateByte, state))
    return false;
  for (int p = 1; p <= 3; ++p)
    doc.phaseFlags[static_cast<size_t>(p - 1)].store((signal & (1u << (3 + p))) ? 0 : 1);
  doc.phaseFlags[3].store((state & 0x04) ? 1 : 0);
  const int level = state & 0x03;
  for (int i = 0; i < 3; ++i)
    doc.levelFlags[static_cast<size_t>(i)].store(level == i ? 1 : 0);
  return true;
}

} // namespace qel
