#pragma once
// The nine TDC settings as the TDC page edits them: for each of three
// channels a low and a high bound (0 <= low < high < 1000) and a factor in
// thousandths (0 < factor < 1000, stepped by 10).
#include <array>
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

inline constexpr int kTdcChannels = 3;
inline constexpr int kTdcBoundLimit = 1000; // bounds and factors stay below
inline constexpr int kTdcFactorStep = 10;

struct TdcChannel {
  int low = 0;
  int high = 63;
  int factor = 500; // thousandths
  bool operator==(const TdcChannel&) const = default;
};
using TdcValues = std::array<TdcChannel, kTdcChannels>;

// Record words: high bounds in tdcSettings[0..2], low bounds in [3..5],
// factors in [6..8].
TdcValues ReadTdcSettings(const ConfigRecord& record);
void WriteTdcSettings(ConfigRecord& record, const TdcValues& values);

// "%d" of a bound; "%.2f" of a factor x 0.001 (the locale's separator).
std::string TdcBoundText(int bound);
std::string TdcFactorText(int thousandths);

class TdcEdits {
public:
  // From the record; the flags cleared.
  void Load(const ConfigRecord& record);
  const TdcValues& Values() const { return values_; }
  const TdcChannel& Channel(int k) const { return values_[static_cast<size_t>(k)]; }

  // Up-down controls: refused (false, nothing changed) outside the rules.
  bool StepLow(int k, int delta);
  bool StepHigh(int k, int delta);
  bool StepFactor(int k, int delta); // by 10 x delta thousandths
  // A bound typed, on leaving its field: the mask's "_" removed, the
  // number checked as the up-down control does. True when it was accepted
  // and differs; an invalid number restores the previous value.
  bool TypeLow(int k, const std::string& text);
  bool TypeHigh(int k, const std::string& text);

  bool Changed() const { return changed_; }
  // Stores the settings when they changed (true then: the page confirms);
  // they become the Cancel values.
  bool Apply(ConfigRecord& record);
  void Cancel();

private:
  bool SetLow(int k, int value);
  bool SetHigh(int k, int value);
  TdcValues values_{};
  TdcValues saved_{};
  bool changed_ = false;
};

} // namespace qel
