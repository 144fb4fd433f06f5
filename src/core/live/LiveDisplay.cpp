/*
 * Turns the document's sample rings and the link's live status block into the texts of a live
 * page. ShowMeasures formats the 21 ring means and masks a phase that is absent or carries too
 * little current. ShowStatus decodes the mode labels, flags and status bytes, puts a no-link text
 * in place of the status texts when not communicating, and picks the cycle picture and the banner.
 * ShowLive runs both on a fresh LiveDisplay.
 */
#include "live/LiveDisplay.h"

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {
namespace {

// Cycle number shown when the cycle byte cannot be copied.
constexpr int kUnreadableCycle = 50;
// Cycle number shown for any cycle byte above kLastCycle.
constexpr int kUnknownCycle = 255;
constexpr int kLastCycle = 6;
constexpr double kLowCurrent = 4.0; // amperes: too little to measure the phase

const char* ActiveText(bool active) {
  return active ? "Actif" : "Inactif";
}

const char* LevelText(int level) {
  switch (level) {
  case 0:
    return "Inactive";
  case 1:
    return "Nominale";
  case 2:
    return "Economique";
  default:
    return "Indéfinie";
  }
}

// Bit 2 of optionFlags picks mode name 0 and wins over bit 3, which picks mode name 1; with
// neither bit set the fixed label is used.
std::string ModeLabel(const ConfigRecord& record) {
  if (record.optionFlags & 0x4) return Cp1252ToUtf8(record.ModeName(0));
  if (record.optionFlags & 0x8) return Cp1252ToUtf8(record.ModeName(1));
  return "EP Nuit";
}

uint8_t StatusByte(const LiveSource& live, size_t byte, bool& ok) {
  uint8_t value = 0;
  // ok is ANDed, so one failure over several calls keeps it false; on failure the returned value
  // stays 0.
  ok = live.CopyLiveBytes(kLiveStatusOffset + byte, 1, &value) && ok;
  return value;
}

} // namespace

// Formats by measure group: 0..2 whole, 3..5 one decimal (below 0.5 shows "0.0"), 6..8 whole
// (below 5 shows "0"), 9..11 two decimals, 12 and up divided by 1000 with three decimals. Example:
// k = 12, mean 2348.7 gives "2.349".
std::string MeasureText(int k, double mean) {
  if (k <= 2) return StrPrintf("%.0f", mean);
  if (k <= 5) return mean < 0.5 ? "0.0" : StrPrintf("%.1f", mean);
  if (k <= 8) return mean < 5.0 ? "0" : StrPrintf("%.0f", mean);
  if (k <= 11) return StrPrintf("%.2f", mean);
  return StrPrintf("%.3f", mean * 0.001);
}

std::string CyclePicturePath(const std::string& appFolder, int cycleNumber) {
  return StrPrintf("%s/cycles/cycle_%d_small.bmp", appFolder.c_str(), cycleNumber);
}

void ShowMeasures(CEclairagePublicDoc& doc, const LiveSource& live, LivePageKind kind,
                  LiveDisplay& out) {
  const LiveRings rings = SnapshotRings(doc);
  for (int k = 0; k < kMeasureCount; ++k)
    out.measures[static_cast<size_t>(k)] = MeasureText(k, MeasureMean(rings, k));
  // Phase p's current is measure 2 + p. When its mean is at most 4 A, or its phase flag is not 1,
  // it shows "I<4" and the measures tied to it show "*". Example: for p = 1 the current is measure
  // 3, and measures 9, 12, 15 and 18 are masked.
  for (int p = 1; p <= 3; ++p) {
    const bool present = doc.phaseFlags[static_cast<size_t>(p - 1)].load() == 1;
    if (MeasureMean(rings, 2 + p) <= kLowCurrent || !present) {
      out.measures[static_cast<size_t>(2 + p)] = StrPrintf("I<%d", 4);
      for (int k : {8 + p, 11 + p, 14 + p, 17 + p})
        out.measures[static_cast<size_t>(k)] = "*";
    }
  }
  out.hasGeneralDelay = kind == LivePageKind::Voltage;
  out.generalDelay.clear();
  // Voltage page only; the int cast truncates, so 45500 ms (45.5 s) shows "45".
  if (out.hasGeneralDelay)
    out.generalDelay = StrPrintf("%d", static_cast<int>(DelaySeconds(live, kStatusDelay)));
}

void ShowStatus(const CEclairagePublicDoc& doc, const LiveSource& live, LivePageKind kind,
                const std::string& appFolder, LiveDisplay& out) {
  const ConfigRecord& record = doc.Record();
  out.modeLabel = ModeLabel(record);
  out.modeLabel2 = Cp1252ToUtf8(record.ModeName(2));

  const bool comm = live.IsCommOK();
  out.controlsEnabled = comm;
  // Without a link every status text gets the no-link string; the cycle number and banner below
  // are still computed.
  if (!comm) {
    const std::string none = LoadString(res::kLiveNoLink);
    for (std::string* s :
         {&out.option4, &out.phases[0], &out.phases[1], &out.phases[2], &out.cabinetState,
          &out.startUp, &out.operatingLevel, &out.state5, &out.state4, &out.remoteSignal,
          &out.delayMode1, &out.delayMode2, &out.delayMode3, &out.delay})
      *s = none;
    if (out.hasGeneralDelay) out.generalDelay = none;
  } else {
    out.option4 = LoadString(PhaseOption4Set(doc) ? res::kOption4Set : res::kOption4Clear);
    for (size_t p = 0; p < 3; ++p)
      out.phases[p] =
          LoadString(doc.phaseFlags[p].load() == 1 ? res::kPhasePresent : res::kPhaseAbsent);

    bool ok = true; // a byte that cannot be read shows as all bits clear
    const uint8_t state = StatusByte(live, kStatusStateByte, ok);
    const uint8_t state2 = StatusByte(live, kStatusStateByte2, ok);
    const uint8_t signal = StatusByte(live, kStatusSignalByte, ok);
    out.cabinetState = ActiveText(state & 0x40);
    out.startUp = (state & 0x08) ? "En cours" : "Inactif";
    out.operatingLevel = LevelText(state & 0x03);
    out.state5 = ActiveText(state & 0x20);
    // Active when either byte 8 bit 4 or byte 11 bit 2 is set.
    out.state4 = ActiveText((state & 0x10) || (state2 & 0x04));
    // optionByte 0 shows "NC" whatever the signal byte holds; otherwise bit 3 set shows "non
    // recue".
    out.remoteSignal = record.optionByte == 0 ? "NC" : (signal & 0x08) ? "non recue" : "recue";

    // A nonzero deviceState shows the mode-1 delay and the general delay; zero shows the
    // unavailable text. The mode-2 and mode-3 delays are always shown.
    if (doc.deviceState.load() != 0) {
      out.delayMode1 = StrPrintf("%.2f", DelaySeconds(live, kStatusDelayMode1));
      out.delay = StrPrintf("%d", static_cast<int>(DelaySeconds(live, kStatusDelay)));
    } else {
      out.delayMode1 = out.delay = LoadString(res::kDelayUnavailable);
    }
    out.delayMode2 = StrPrintf("%.2f", DelaySeconds(live, kStatusDelayMode2));
    out.delayMode3 = StrPrintf("%.2f", DelaySeconds(live, kStatusDelayMode3));
  }

  bool cycleOk = true;
  const int cycle = StatusByte(live, kStatusCycleByte, cycleOk);
  // Example: a failed copy gives 50, byte 7 gives 255 and byte 3 gives 3; the picture path
  // follows, e.g. cycle_255_small.bmp.
  out.cycleNumber = !cycleOk ? kUnreadableCycle : cycle > kLastCycle ? kUnknownCycle : cycle;
  out.cyclePicture = CyclePicturePath(appFolder, out.cycleNumber);

  out.hasBanner = kind == LivePageKind::Voltage;
  out.banner.clear();
  out.bannerLabels.clear();
  if (out.hasBanner) {
    // The banner and its labels take the ready texts when deviceState is 0.
    const bool ready = doc.deviceState.load() == 0;
    out.banner = LoadString(ready ? res::kBannerReady : res::kBannerRunning);
    out.bannerLabels = LoadString(ready ? res::kBannerLabelsReady : res::kBannerLabelsRunning);
  }
}

LiveDisplay ShowLive(CEclairagePublicDoc& doc, const LiveSource& live, LivePageKind kind,
                     const std::string& appFolder) {
  LiveDisplay d;
  ShowMeasures(doc, live, kind, d);
  ShowStatus(doc, live, kind, appFolder, d);
  return d;
}

} // namespace qel
