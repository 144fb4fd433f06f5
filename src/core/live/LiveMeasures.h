#pragma once
// The cabinet's live values as the document keeps them: the measure block
// smoothed over ten samples, and the phase and level flags taken from the
// status block. Nothing here talks to the cabinet; everything reads the
// link's live copy through a LiveSource.
#include <array>
#include <cstddef>
#include <cstdint>

#include "config/Document.h"
#include "live/LiveSource.h"

namespace qel {

inline constexpr int kMeasureCount = 21;
inline constexpr int kRingSamples = 10;
static_assert(kMeasureCount * kRingSamples == kLiveStatusWords);

// Status block bytes read by the live pages.
inline constexpr size_t kStatusReadyWord = 0;
inline constexpr size_t kStatusCycleByte = 5;
inline constexpr size_t kStatusSignalByte = 6; // bit 3: remote signal missing; bits 4-6: phases
inline constexpr size_t kStatusStateByte = 8;  // bits 0-1 level, 2 flag 4, 3 start-up, 4-6 states
inline constexpr size_t kStatusStateByte2 = 11;
inline constexpr size_t kStatusDelay = 32;      // general delay, ms
inline constexpr size_t kStatusDelayMode2 = 36; // ms
inline constexpr size_t kStatusDelayMode3 = 40;
inline constexpr size_t kStatusDelayMode1 = 44;

// The sample rings live in the document's status block as float bits:
// ring k holds words 10k..10k+9, the newest last.
using LiveRings = std::array<uint32_t, kLiveStatusWords>;

float RingSample(const LiveRings& rings, int measure, int sample);

// Takes one sample of the 21 measure values (raw x 0.001) into the rings,
// dropping the oldest. When the measure block cannot be copied the rings
// are left as they are and false is returned. The caller holds the
// document's mutex (the main view's worker does).
bool SampleMeasures(CEclairagePublicDoc& doc, const LiveSource& live);

// Mean of ring `measure` (0..20): the ten samples summed x 0.1. 0 for a
// measure out of range.
double MeasureMean(const LiveRings& rings, int measure);

// A copy of the rings taken under the document's mutex, so that a page
// never reads a ring while the worker shifts it.
LiveRings SnapshotRings(CEclairagePublicDoc& doc);

// The status block's unsigned 32-bit value at `byte`, x 0.001 (a delay in
// seconds); 0 when it cannot be read.
double DelaySeconds(const LiveSource& live, size_t byte);

// Flag 4 (option bit of status byte 8) as last seen.
bool PhaseOption4Set(const CEclairagePublicDoc& doc);

// Sets the three phase flags, flag 4 and the three level flags from status
// bytes 6 and 8. Without a link, or when either byte cannot be copied, the
// flags keep their values and false is returned.
bool UpdatePhaseFlags(CEclairagePublicDoc& doc, const LiveSource& live);

} // namespace qel
